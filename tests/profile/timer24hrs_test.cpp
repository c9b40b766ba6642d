/*
 * Drives the daily reward panel with a fake device clock and the key-value store, and checks what
 * it shows, counts and pays. A test seeds the saved keys first, then calls start(), and only then
 * reads the labels or presses the claim. The saved keys outlive a scene load, so a second start()
 * stands for a later visit to the panel. The device clock moves only when a test moves it; running
 * engine frames does not advance it.
 */
#include "profile/timer24hrs.h"

#include "support/engine_fixture.h"
#include "support/named_rows.h"

#include "platform/key_value_store.h"
#include "platform/log.h"
#include "platform/ui.h"
#include "profile/date_time_extension.h"
#include "state/saved_keys.h"

#include <functional>
#include <limits>
#include <string>

namespace cb::test {
namespace {

using std::chrono::hours;
using std::chrono::minutes;
using std::chrono::seconds;

class Timer24hrsTest : public EngineTest {
 protected:
  void SetUp() override {
    // A quarter second past the whole second, as a real clock reads: the due date is kept in whole
    // seconds, so a fresh countdown starts just under a day.
    device().clock += std::chrono::milliseconds(250);
    // This only registers the scene. It is loaded in start(), which leaves each test room to seed
    // the store and set the clock first.
    engine.register_scene(0, "Reward", [](Scene& s) {
      auto& panel = s.create("Panel");
      auto& t = panel.add<Timer24hrs>();
      t.txt_timer = &s.create("Status").add<Text>();
      t.txt_timer1 = &s.create("Countdown").add<Text>();
      t.highscoretext = &s.create("Balance").add<Text>();
      // Index i stands for step i + 1, and each pair starts hidden, so whatever shows later was
      // switched on by the panel.
      for (int i = 0; i < 7; ++i) {
        t.buttons.push_back(&s.create("Marker" + std::to_string(i), false));
        t.ClaimButton.push_back(&s.create("Claim" + std::to_string(i), false));
      }
    });
  }
  // A cast to a reference throws when the device is of another type, so a wrong setup fails here
  // and not at some later clock change.
  FakeDevice& device() { return dynamic_cast<FakeDevice&>(engine.device()); }
  KeyValueStore& store() { return engine.store(); }
  void start() {
    engine.load_scene(0);
    // One frame lets the panel run before a test reads its labels.
    engine.frame(1.0 / 60);
  }
  Timer24hrs& timer() { return must(find("Panel").get<Timer24hrs>(), "the panel's timer"); }
  std::string status() { return find("Status").get<Text>()->text; }
  std::string countdown() { return find("Countdown").get<Text>()->text; }
  /// The step whose marker and claim button show, 1 to 7; 0 for none; -1 when they disagree or
  /// more than one shows.
  int shown_step() {
    // Example: with only Marker2 and Claim2 active the loop ends with 3. A second active pair
    // finds shown already set and gives -1, as does a marker without its claim button.
    int shown = 0;
    for (int i = 0; i < 7; ++i) {
      const bool marker = find("Marker" + std::to_string(i)).active_self();
      const bool claim = find("Claim" + std::to_string(i)).active_self();
      if (marker != claim || (marker && shown != 0)) return -1;
      if (marker) shown = i + 1;
    }
    return shown;
  }
  // A negative value puts the due date in the past. The text holds whole seconds, so the quarter
  // second of the clock is lost: at 10.25 s a due time 3 s ahead is saved as 13 s, which leaves
  // 2.75 s.
  void save_due_in(std::chrono::duration<double> from_now) {
    DateTimeExtension::SaveDate(store(), device().now() + std::chrono::duration_cast<Clock::duration>(from_now),
                                keys::SavedDate);
  }
};

// Each row: the saved state before the panel starts, what it shows, and what a claim pays.
struct LadderRow {
  const char* name;
  float steps_reached;  ///< "Rewardscore" before the start
  // 1 together with a waiting reward means that the step is already counted, so the start must not
  // add another.
  int once;
  float waiting;        ///< "Rewards"
  int due_in_seconds;   ///< "SavedDate" relative to now; 0 leaves the key missing
  int shown_step;       ///< after the start
  // One more than steps_reached when the start counts a step, the same when the step was counted
  // before, and 1 when the saved score was unusable.
  float score_after_start;
  // Coins on top of the starting 1000: 2500, 3500 and 5500 for steps 1, 2 and 4, and 10000 for the
  // seventh.
  int claim_pays;
};
CITYBUS_ROWS_PRINT_AS_NAME(LadderRow)

class Timer24hrsLadder : public Timer24hrsTest, public ::testing::WithParamInterface<LadderRow> {};

// Follows one row through a start, a restart, the claim and the frame after it. The state saved by
// each stage is the input of the next, so the order matters.
TEST_P(Timer24hrsLadder, CountsTheDueStepOnceShowsItAndPaysItsCoins) {
  const LadderRow& row = GetParam();
  store().SetFloat(keys::Rewardscore, row.steps_reached);
  store().SetInt(keys::once, row.once);
  store().SetFloat(keys::Rewards, row.waiting);
  if (row.due_in_seconds != 0) save_due_in(seconds(row.due_in_seconds));
  store().SetInt(keys::coins, 1000);
  start();

  EXPECT_EQ(status(), "Claim Your Reward!!");
  EXPECT_EQ(shown_step(), row.shown_step);
  EXPECT_EQ(store().GetFloat(keys::Rewardscore), row.score_after_start);
  // Both flags read 1 while a reward waits, whether this start counted the step or found it
  // counted. The row step_four_due goes from 3 to 4 here, while
  // step_two_claimable_before_a_restart stays at 2.
  EXPECT_EQ(store().GetInt(keys::once), 1);
  EXPECT_EQ(store().GetFloat(keys::Rewards), 1.0f);

  // Restarting the scene while the reward waits counts nothing again.
  start();
  EXPECT_EQ(store().GetFloat(keys::Rewardscore), row.score_after_start);
  EXPECT_EQ(shown_step(), row.shown_step);

  const Clock::time_point claimed_at = device().now();
  timer().ClaimReward();
  EXPECT_EQ(store().GetInt(keys::coins), 1000 + row.claim_pays);
  EXPECT_EQ(find("Balance").get<Text>()->text, std::to_string(1000 + row.claim_pays));
  EXPECT_EQ(store().GetInt(keys::once), 0);
  EXPECT_EQ(store().GetFloat(keys::Rewards), 0.0f);
  // The next due time runs from the moment of the claim, not from the old due date, so a late
  // claim moves the whole schedule. The floor matches the loss of the fraction in the saved text.
  EXPECT_EQ(DateTimeExtension::GetSavedDate(store(), device().now()),
            std::chrono::floor<seconds>(claimed_at) + minutes(1440));
  // The status and the hidden buttons are checked after one more frame, which gives the panel its
  // chance to react to the claim.
  engine.frame(1.0 / 60);
  EXPECT_EQ(status(), "No Reward Yet!!");
  EXPECT_EQ(shown_step(), 0);
  // 86399.75 s are left, and the fraction is dropped.
  EXPECT_EQ(countdown(), "23:59:59");
}

// Past the seventh step the score still rises, 7 to 8 and 40 to 41, but the step shown and its
// payment stay at the seventh. Coming three days late counts one step, not three, and does not
// restart the ladder.
INSTANTIATE_TEST_SUITE_P(
    Rows, Timer24hrsLadder,
    ::testing::Values(LadderRow{"fresh_install", 0.0f, 0, 0.0f, 0, 1, 1.0f, 2500},
                      LadderRow{"step_four_due", 3.0f, 0, 0.0f, -60, 4, 4.0f, 5500},
                      LadderRow{"step_two_claimable_before_a_restart", 2.0f, 1, 1.0f, -3600, 2, 2.0f, 3500},
                      LadderRow{"seventh_step", 6.0f, 0, 0.0f, -1, 7, 7.0f, 10000},
                      LadderRow{"after_the_seventh_the_seventh_repeats", 7.0f, 0, 0.0f, -1, 7, 8.0f, 10000},
                      LadderRow{"long_after_the_seventh", 40.0f, 0, 0.0f, -86400 * 3, 7, 41.0f, 10000},
                      // A saved score that is no step count starts the ladder afresh; a huge one is
                      // held where counting on stays exact.
                      LadderRow{"negative_score", -5.0f, 0, 0.0f, -60, 1, 1.0f, 2500},
                      LadderRow{"not_a_number", std::numeric_limits<float>::quiet_NaN(), 0, 0.0f, -60, 1, 1.0f, 2500},
                      LadderRow{"infinite_score", std::numeric_limits<float>::infinity(), 0, 0.0f, -60, 1, 1.0f, 2500},
                      LadderRow{"minus_infinity", -std::numeric_limits<float>::infinity(), 0, 0.0f, -60, 1, 1.0f, 2500},
                      LadderRow{"huge_score", 1.0e30f, 0, 0.0f, -60, 7, Timer24hrs::kMostScore + 1.0f, 10000}),
    cb::test::RowName{});

struct CountdownRow {
  const char* name;
  double remaining_seconds;
  const char* shown;
};
CITYBUS_ROWS_PRINT_AS_NAME(CountdownRow)

class Timer24hrsCountdown : public Timer24hrsTest, public ::testing::WithParamInterface<CountdownRow> {};

TEST_P(Timer24hrsCountdown, ShowsHoursWithinTheDayMinutesAndSecondsWithoutLeadingZeros) {
  // Drops the quarter second added in SetUp, so that the saved time lies exactly the row's seconds
  // ahead. With it the first row would have 3908.75 s left and show 1:5:8.
  device().clock = std::chrono::floor<seconds>(device().clock);
  save_due_in(std::chrono::duration<double>(GetParam().remaining_seconds));
  start();
  EXPECT_EQ(status(), "No Reward Yet!!");
  EXPECT_EQ(shown_step(), 0);
  EXPECT_EQ(countdown(), GetParam().shown);
}

// The hour is taken within one day: 25 hours are 90000 s, and without the full day one hour is
// left, shown as 1:0:0. In the first row, 3909 s split into 1 hour, 5 minutes and 9 seconds.
INSTANTIATE_TEST_SUITE_P(Rows, Timer24hrsCountdown,
                         ::testing::Values(CountdownRow{"one_five_nine", 3600 + 5 * 60 + 9, "1:5:9"},
                                           CountdownRow{"twenty_five_hours_after_the_clock_went_back", 25 * 3600,
                                                        "1:0:0"},
                                           CountdownRow{"last_second", 1, "0:0:1"},
                                           CountdownRow{"just_under_a_day", 86399, "23:59:59"}),
                         cb::test::RowName{});

TEST_F(Timer24hrsTest, TheCountdownTicksOnceASecondAndOnlyEndsWhenTheDueTimeArrives) {
  store().SetFloat(keys::Rewardscore, 2.0f);
  save_due_in(seconds(3));
  start();
  EXPECT_EQ(countdown(), "0:0:2");  // 2.75 s left: whole seconds only
  // The clock decides how much time is left, and the engine run gives the panel its once-a-second
  // update, so both have to move. 1.75 s remain, shown as 0:0:1; the extra 0.05 s makes sure the
  // update has come.
  device().clock += seconds(1);
  engine.run_for(1.05, 60);
  EXPECT_EQ(countdown(), "0:0:1");
  // Now 3.25 s past the due time: the countdown has to stop at zero and not turn negative.
  device().clock += seconds(5);
  engine.run_for(3.0, 60);
  EXPECT_EQ(countdown(), "0:0:0");
  // Still open: the status is not switched and no step is counted until the panel starts again.
  EXPECT_EQ(status(), "No Reward Yet!!");
  EXPECT_EQ(shown_step(), 0);
  EXPECT_EQ(store().GetFloat(keys::Rewardscore), 2.0f);
  // Only this start counts the step, taking the score from 2 to 3.
  start();
  EXPECT_EQ(status(), "Claim Your Reward!!");
  EXPECT_EQ(shown_step(), 3);
}

TEST_F(Timer24hrsTest, AnUnreadableDateCountsAsDueNowWithOneLogLineAndTheClaimRewritesIt) {
  store().SetFloat(keys::Rewardscore, 1.0f);
  // Written day first with dots and ending in bytes that are not valid UTF-8, so it cannot be read
  // as a date.
  store().SetString(keys::SavedDate, "24.12.2026 10:00:00 \xc3\x28");
  LogCapture captured;
  start();
  engine.run_for(3.0, 60);
  // The capture was opened before the start, so it would also hold a message repeated during the
  // three seconds of frames.
  EXPECT_EQ(captured.lines().size(), 1u);
  EXPECT_TRUE(captured.contains("SavedDate unreadable: the daily reward counts as due now"));
  EXPECT_EQ(status(), "Claim Your Reward!!");
  EXPECT_EQ(shown_step(), 2);
  timer().ClaimReward();
  // No balance was seeded, so this is the payment for step two alone.
  EXPECT_EQ(store().GetInt(keys::coins), 3500);
  // The claim has replaced the damaged text with a readable date; without that, each later start
  // would count as due again.
  EXPECT_NE(DateTimeExtension::GetSavedDate(store(), device().now()), std::nullopt);
  engine.frame(1.0 / 60);
  EXPECT_EQ(status(), "No Reward Yet!!");
}

// A system clock outside the years the saved dates hold: no reward is due, however often the
// panel starts or the claim is pressed.
struct WrongClockRow {
  const char* name;
  std::int64_t utc_seconds;  ///< the system clock's reading
  const char* saved_date;    ///< "SavedDate" before the start; empty leaves it missing
  int once;
  float waiting;  ///< "Rewards": a claim already waiting from an earlier start
};
CITYBUS_ROWS_PRINT_AS_NAME(WrongClockRow)

class Timer24hrsWrongClock : public Timer24hrsTest, public ::testing::WithParamInterface<WrongClockRow> {};

TEST_P(Timer24hrsWrongClock, NoRewardIsDueAndTheStartSaysSoInOneLine) {
  const WrongClockRow& row = GetParam();
  // Replaces the clock reading from SetUp before the scene loads, as the panel judges the year
  // when it starts.
  device().clock = clock_reading(row.utc_seconds, 0);
  store().SetFloat(keys::Rewardscore, 3.0f);
  store().SetInt(keys::once, row.once);
  store().SetFloat(keys::Rewards, row.waiting);
  if (*row.saved_date) store().SetString(keys::SavedDate, row.saved_date);
  store().SetInt(keys::coins, 1000);
  LogCapture captured;
  start();
  engine.run_for(2.0, 60);
  // ASSERT and not EXPECT, because the next lines index the first entry.
  ASSERT_EQ(captured.lines().size(), 1u);
  EXPECT_NE(captured.lines()[0].find("daily reward: the clock reads the year"), std::string::npos) << captured.lines()[0];
  EXPECT_NE(captured.lines()[0].find("no reward is due"), std::string::npos) << captured.lines()[0];
  EXPECT_EQ(status(), "No Reward Yet!!");
  EXPECT_EQ(shown_step(), 0);
  EXPECT_EQ(store().GetFloat(keys::Rewardscore), 3.0f);
  // Repeats claim and start in turn, since a reward given by mistake could come from either: the
  // claim would raise the coins, the start the score.
  for (int i = 0; i < 3; ++i) {
    timer().ClaimReward();
    start();
  }
  EXPECT_EQ(store().GetInt(keys::coins), 1000);
  EXPECT_EQ(store().GetFloat(keys::Rewardscore), 3.0f);
  EXPECT_EQ(shown_step(), 0);
}

// Seconds since 1970, so 1960 is negative: 3653 days of 86400 s. The dates in 2200 and 2300 do not
// fit in 32 bits, hence the 64-bit type.
constexpr std::int64_t kUtc1960 = -315619200;        // 1960-01-01T00:00:00Z, +12 h below
constexpr std::int64_t kUtc2300 = 10413792000;       // 2300-01-01T00:00:00Z
constexpr std::int64_t kUtc2200LastDay = 7289568000;  // 2200-12-31T00:00:00Z, +12 h below

// Adding 43200 moves a reading to noon UTC. The last day of 2200 depends on it: at midnight UTC,
// zones to the west are still on 30 December, and a due date on the 31st would be valid. The year
// 2300 rows need no shift, because 2299 is out of range as well.
INSTANTIATE_TEST_SUITE_P(
    Rows, Timer24hrsWrongClock,
    ::testing::Values(WrongClockRow{"year_1960_fresh", kUtc1960 + 43200, "", 0, 0.0f},
                      WrongClockRow{"year_1960_with_an_unreadable_date", kUtc1960 + 43200, "garbage", 0, 0.0f},
                      WrongClockRow{"year_1960_with_a_claim_waiting", kUtc1960 + 43200, "", 1, 1.0f},
                      WrongClockRow{"year_2300_fresh", kUtc2300, "", 0, 0.0f},
                      WrongClockRow{"year_2300_with_a_claim_waiting", kUtc2300, "01/01/2026 00:00:00", 1, 1.0f},
                      // Its next due date would fall in 2201, which no saved date holds.
                      WrongClockRow{"last_day_of_2200", kUtc2200LastDay + 43200, "", 0, 0.0f}),
    cb::test::RowName{});

// The claim would bring the balance to 2147485500, which is 1853 more than an int holds, so it
// stops at the largest value.
TEST_F(Timer24hrsTest, ABalanceAtTheTopOfTheRangeDoesNotWrap) {
  store().SetInt(keys::coins, 2147483000);
  start();
  timer().ClaimReward();
  EXPECT_EQ(store().GetInt(keys::coins), 2147483647);
}

TEST_F(Timer24hrsTest, AClaimOnANegativeBalanceCreditsFromZero) {
  // Added to this balance, 2500 coins would vanish in the debt; the claim treats a negative
  // balance as 0 instead.
  store().SetInt(keys::coins, std::numeric_limits<int>::min());
  start();
  timer().ClaimReward();
  EXPECT_EQ(store().GetInt(keys::coins), 2500);
}

}  // namespace
}  // namespace cb::test
