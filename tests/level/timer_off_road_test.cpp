/*
 * Exercises the off-road countdown in a loaded scene: activating its object starts it, each frame
 * takes game time off the remaining seconds, and running out shows the failed panel and stops the
 * time scale. The fixture builds the object inactive, so each scene test decides when counting
 * begins. The last test calls the text formatting directly and needs no scene.
 */
#include "support/engine_fixture.h"

#include "level/timer_off_road.h"
#include "platform/log.h"
#include "platform/ui.h"

using cb::test::EngineTest;

namespace {

class TimerOffRoadTest : public EngineTest {
 protected:
  cb::GameObject* holder = nullptr;
  cb::TimerOffRoad* timer = nullptr;
  cb::GameObject* failed = nullptr;

  // Sets the seconds while the holder is still inactive, so the countdown never runs with another
  // value.
  void build(float seconds) {
    load([this, seconds](cb::Scene& s) {
      holder = &s.create("OffRoad", false);
      timer = &holder->add<cb::TimerOffRoad>();
      timer->timeRemaining = seconds;
      timer->timeText = &holder->add_child("Time").add<cb::Text>();
      timer->timeText1 = &holder->add_child("Time1").add<cb::Text>();
      failed = &s.create("FailedPanel", false);
      timer->FailedPnl = failed;
    });
  }
  std::string shown() const { return timer->timeText->text; }
};

// The first frame already takes 1/60 s, leaving about 9.98, which the label's extra second brings
// back to 00:10.
TEST_F(TimerOffRoadTest, TenSecondsShow0010OnTheFirstFrameInBothLabels) {
  build(10.0f);
  holder->set_active(true);
  engine.frame(1.0 / 60);
  EXPECT_TRUE(timer->timerIsRunning);
  EXPECT_EQ(shown(), "00:10");
  EXPECT_EQ(timer->timeText1->text, "00:10");
}

TEST_F(TimerOffRoadTest, SeventyFiveSecondsShow0115First) {
  build(75.0f);
  holder->set_active(true);
  engine.frame(1.0 / 60);
  EXPECT_EQ(shown(), "01:15");
}

TEST_F(TimerOffRoadTest, ExpiresTheFrameAfterTheTimeReachesZero) {
  cb::LogCapture captured;
  build(1.0f);
  holder->set_active(true);
  engine.run_for(0.5, 10);
  EXPECT_EQ(shown(), "00:01");  // the last second
  // Frames of 0.1 s: 1.0 -> 0.0 (or just below) after ten of them.
  while (timer->timeRemaining > 0.0f) engine.frame(0.1);
  // Repeatedly subtracting 0.1 in floating point may end exactly on zero, shown as 00:01, or
  // slightly below it, shown as 00:00.
  EXPECT_TRUE(shown() == "00:00" || shown() == "00:01") << shown();
  EXPECT_FALSE(failed->active_self());
  EXPECT_EQ(engine.time().time_scale, 1.0);
  // Only this further frame finds the time used up and runs the expiry, clamping the remainder to
  // exactly zero.
  engine.frame(0.1);
  EXPECT_TRUE(failed->active_self());
  EXPECT_EQ(engine.time().time_scale, 0.0);
  EXPECT_FALSE(timer->timerIsRunning);
  EXPECT_EQ(timer->timeRemaining, 0.0f);
  EXPECT_TRUE(captured.contains("Time has run out!"));
}

TEST_F(TimerOffRoadTest, HoldsItsValueWhileInactiveAndGoesOnWhenActiveAgain) {
  build(10.0f);
  holder->set_active(true);
  engine.run_for(2.0);
  const float left = timer->timeRemaining;
  holder->set_active(false);
  engine.run_for(3.0);
  EXPECT_EQ(timer->timeRemaining, left);
  holder->set_active(true);
  engine.run_for(1.0);
  EXPECT_NEAR(timer->timeRemaining, left - 1.0f, 0.02f);
}

// Two real seconds at scale two use four game seconds, so 10 becomes 6.
TEST_F(TimerOffRoadTest, CountsGameTimeSoItRunsTwiceAsFastAtTimeScaleTwo) {
  build(10.0f);
  engine.time().time_scale = 2.0;
  holder->set_active(true);
  engine.run_for(2.0);
  EXPECT_NEAR(timer->timeRemaining, 6.0f, 0.05f);
}

// One second is added before the fraction is dropped: 74.9 becomes 75.9 and shows 01:15, while
// -0.01 becomes 0.99 and shows 00:00.
TEST(TimerOffRoadFormat, ShowsOneSecondMoreInMinutesAndSeconds) {
  EXPECT_EQ(cb::TimerOffRoad::format(9.98f), "00:10");
  EXPECT_EQ(cb::TimerOffRoad::format(0.5f), "00:01");
  EXPECT_EQ(cb::TimerOffRoad::format(0.0f), "00:01");
  EXPECT_EQ(cb::TimerOffRoad::format(-0.01f), "00:00");
  EXPECT_EQ(cb::TimerOffRoad::format(74.9f), "01:15");
  EXPECT_EQ(cb::TimerOffRoad::format(599.5f), "10:00");
}

}  // namespace
