// The score of recorded drives: a table of drives with the score, stars and the deductions a
// player reads for each.

#include "score/drive_score.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace cb::score {
namespace {

// The baseline that loses no points: 5 s inside the par time and parked within the free margins.
// Each case changes only the fields it is about, so the points lost come from those fields alone.
DriveRecord clean() {
  DriveRecord r;
  r.seconds = 60.0f;
  r.par_seconds = 65.0f;
  r.parked = true;
  r.park_along_m = 0.4f;
  r.park_across_m = 0.2f;
  r.metres = 300.0f;
  r.passengers = 2;
  return r;
}

struct Case {
  const char* name;
  DriveRecord drive;
  int score;
  int stars;
  std::vector<std::string> words;  ///< the card's lines, dearest first
};

std::vector<Case> cases() {
  std::vector<Case> all;
  all.push_back({"clean", clean(), 100, 3, {}});
  {
    DriveRecord r = clean();
    // Costs 24 points, and the card shows the 12.2 s as whole seconds.
    r.over_limit_seconds = 12.2f;
    r.worst_excess_kmh = 14.0f;
    all.push_back({"speeding", r, 76, 2, {"Over the limit for 12 s"}});
  }
  {
    DriveRecord r = clean();
    r.hard_stops = 3;
    all.push_back({"three hard stops", r, 85, 3, {"3 hard stops"}});
  }
  {
    DriveRecord r = clean();
    // Three stops cost 15 above, so nine would cost 45 without the cap. With 20 for the stops, the
    // other 6 points come from the two turns that are charged.
    r.hard_stops = 9;  // capped at 20
    r.hard_turns = 3;  // the first is free
    all.push_back({"many hard stops and turns", r, 74, 2, {"9 hard stops", "3 hard turns"}});
  }
  {
    DriveRecord r = clean();
    r.hits_traffic = 1;
    all.push_back({"a collision", r, 90, 3, {"1 collision"}});
  }
  {
    DriveRecord r = clean();
    r.hits_people = 1;
    // The card adds people and vehicles together, 1 + 2 = 3, and mentions the people separately.
    r.hits_traffic = 2;
    all.push_back({"a person and two cars", r, 65, 2, {"3 collisions, people hurt"}});
  }
  {
    DriveRecord r = clean();
    // The margins are 1.5 m along and 0.6 m across. The card adds both overshoots: (3.5 - 1.5) +
    // (1.1 - 0.6) = 2.5 m.
    r.park_along_m = -3.5f;  // 2 m short of the marks
    r.park_across_m = 1.1f;  // 0.5 m beside them
    all.push_back({"parked outside the marks", r, 88, 3, {"Parked 2.5 m outside the marks"}});
  }
  {
    DriveRecord r = clean();
    r.seconds = 125.0f;  // a minute over par
    r.off_road_seconds = 4.5f;
    r.doors_while_moving = 1;
    // A fourth deduction that is missing from the expected words: the card has room for three
    // lines, and this one is the cheapest here. It still counts in the score.
    r.over_limit_seconds = 3.0f;
    all.push_back({"slow, off the road, doors on the move", r, 61, 2,
                   {"60 s over the par time", "Doors opened on the move", "Off the road for 5 s"}});
  }
  {
    DriveRecord r = clean();
    // The score ends at 0 and not below, and the route still earns its one star.
    r.seconds = 900.0f;
    r.over_limit_seconds = 60.0f;
    r.hard_stops = 10;
    r.hits_traffic = 5;
    r.off_road_seconds = 30.0f;
    r.doors_while_moving = 2;
    all.push_back({"everything wrong", r, 0, 1, {"5 collisions", "Over the limit for 60 s", "10 hard stops"}});
  }
  return all;
}

TEST(DriveScore, RecordedDrivesScoreAsTheTableSays) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.name);
    const DriveScore s = score_drive(c.drive);
    EXPECT_EQ(s.score, c.score);
    EXPECT_EQ(s.stars, c.stars);
    std::vector<std::string> words;
    // The text needs the drive as well as the part, because it quotes counts, seconds and metres
    // that cannot be read back from the points.
    for (Part p : biggest_deductions(s)) words.push_back(deduction_text(p, c.drive));
    EXPECT_EQ(words, c.words);
  }
}

TEST(DriveScore, StarsChangeAtTheThresholds) {
  EXPECT_EQ(stars_for(100), 3);
  EXPECT_EQ(stars_for(kThreeStars), 3);
  EXPECT_EQ(stars_for(kThreeStars - 1), 2);
  EXPECT_EQ(stars_for(kTwoStars), 2);
  EXPECT_EQ(stars_for(kTwoStars - 1), 1);
  EXPECT_EQ(stars_for(0), 1);  // a completed route always earns one
}

TEST(DriveScore, EveryPartIsCappedAndTheTableIsInPartOrder) {
  for (std::size_t i = 0; i < weights().size(); ++i) {
    // The tests index a score's points by the Part value, so a weight that is out of place in the
    // table would no longer match its part.
    EXPECT_EQ(static_cast<std::size_t>(weights()[i].part), i);
    EXPECT_GT(weights()[i].cap, 0);
    EXPECT_LT(weights()[i].cap, 40) << weights()[i].name << ": one habit alone never costs 40";
  }
  DriveRecord r = clean();
  // Far more seconds than an int can hold: the cap has to apply before any conversion to int,
  // since converting a float that is out of range is undefined.
  r.over_limit_seconds = 1e30f;
  r.hits_people = 1000000;
  const DriveScore s = score_drive(r);
  EXPECT_EQ(s.points[static_cast<std::size_t>(Part::Speeding)], weight(Part::Speeding).cap);
  EXPECT_EQ(s.points[static_cast<std::size_t>(Part::Collisions)], weight(Part::Collisions).cap);
}

TEST(DriveScore, AnUnparkedDriveCostsNothingForTheMarks) {
  DriveRecord r = clean();
  r.parked = false;
  // Far outside the marks, but the distance has no meaning until the bus has parked, so the flag
  // has to win over it.
  r.park_along_m = 30.0f;
  EXPECT_EQ(score_drive(r).points[static_cast<std::size_t>(Part::Parking)], 0);
}

}  // namespace
}  // namespace cb::score
