/*
 * Turns the measurements of a drive into points, a score with stars, and short phrases. units_of
 * gives one part's amount in that part's own unit; score_drive prices it with the weights table
 * and stores the points under the part's enum value. biggest_deductions reads those slots to rank
 * the parts, and deduction_text goes back to the record for its wording. No state is kept between
 * calls.
 */
#include "score/drive_score.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace cb::score {

namespace {

std::string counted(int n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

// Never less than "1 s", so a part that cost a point after 0.3 s does not read as 0 s.
std::string seconds_text(float s) { return std::to_string(std::max(1L, std::lround(s))) + " s"; }

std::string metres_text(float m) {
  char text[24];
  std::snprintf(text, sizeof text, "%.1f m", static_cast<double>(m));
  return text;
}

// Adds the excess on both axes: 2.0 m along and 1.0 m across give 0.5 + 0.4 = 0.9. The sign is
// dropped, so short and past cost the same.
float park_miss(const DriveRecord& r) {
  if (!r.parked) return 0.0f;
  return std::max(0.0f, std::abs(r.park_along_m) - kParkAlongFree) +
         std::max(0.0f, std::abs(r.park_across_m) - kParkAcrossFree);
}

}  // namespace

float units_of(Part part, const DriveRecord& r) {
  switch (part) {
    case Part::Time: return std::max(0.0f, r.seconds - r.par_seconds);
    case Part::Speeding: return r.over_limit_seconds;
    case Part::HardStops: return static_cast<float>(r.hard_stops);
    case Part::HardTurns: return static_cast<float>(r.hard_turns);
    case Part::Collisions: return static_cast<float>(r.hits_traffic + kPersonHits * r.hits_people);
    case Part::OffRoad: return r.off_road_seconds;
    case Part::DoorsMoving: return static_cast<float>(r.doors_while_moving);
    case Part::Parking: return park_miss(r);
  }
  return 0.0f;
}

DriveScore score_drive(const DriveRecord& record) {
  DriveScore s;
  int total = 0;
  for (const Weight& w : weights()) {
    // The allowance comes off before pricing: 3 hard turns less 1 free, at 3 points each, cost 6.
    const float units = std::max(0.0f, units_of(w.part, record) - w.free);
    // An infinite amount becomes a large finite one, so lround gets a value it can represent and
    // the cap decides.
    const float finite = std::isfinite(units) ? units : 1e6f;
    const int points = std::min(w.cap, static_cast<int>(std::lround(std::min(finite * w.points_per_unit, 1e6f))));
    s.points[static_cast<std::size_t>(w.part)] = points;
    total += points;
  }
  // The caps add up to 162, so the total can pass 100.
  s.score = std::clamp(100 - total, 0, 100);
  s.stars = stars_for(s.score);
  return s;
}

std::vector<Part> biggest_deductions(const DriveScore& score, int most) {
  std::vector<Part> parts;
  for (const Weight& w : weights())
    if (score.points[static_cast<std::size_t>(w.part)] > 0) parts.push_back(w.part);
  std::stable_sort(parts.begin(), parts.end(), [&score](Part a, Part b) {
    return score.points[static_cast<std::size_t>(a)] > score.points[static_cast<std::size_t>(b)];
  });
  if (parts.size() > static_cast<std::size_t>(std::max(0, most))) parts.resize(static_cast<std::size_t>(std::max(0, most)));
  return parts;
}

// Amounts are worded before the table's allowance is taken off, and a person counts once here, not
// kPersonHits times.
std::string deduction_text(Part part, const DriveRecord& r) {
  switch (part) {
    case Part::Time: return seconds_text(units_of(part, r)) + " over the par time";
    case Part::Speeding: return "Over the limit for " + seconds_text(r.over_limit_seconds);
    case Part::HardStops: return counted(r.hard_stops, "hard stop", "hard stops");
    case Part::HardTurns: return counted(r.hard_turns, "hard turn", "hard turns");
    case Part::Collisions:
      if (r.hits_people > 0 && r.hits_traffic == 0) return counted(r.hits_people, "person knocked over", "people knocked over");
      if (r.hits_people > 0) return counted(r.hits_traffic + r.hits_people, "collision", "collisions") + ", people hurt";
      return counted(r.hits_traffic, "collision", "collisions");
    case Part::OffRoad: return "Off the road for " + seconds_text(r.off_road_seconds);
    case Part::DoorsMoving:
      return r.doors_while_moving == 1 ? std::string("Doors opened on the move")
                                       : "Doors opened on the move " + std::to_string(r.doors_while_moving) + " times";
    case Part::Parking: return "Parked " + metres_text(park_miss(r)) + " outside the marks";
  }
  return {};
}

}  // namespace cb::score
