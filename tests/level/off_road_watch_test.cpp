// The off-road countdown switched by where the bus's wheels stand: a straight road along +z with
// 5 m of road and verge to either side of its line.
#include "level/off_road_watch.h"

#include "level/timer_off_road.h"
#include "menu/main_menu.h"
#include "platform/object.h"
#include "platform/physics.h"
#include "platform/ui.h"
#include "support/engine_fixture.h"

using cb::test::EngineTest;

namespace {

// Each test moves the bus with place() and then reads whether the countdown object is active.
// Nothing here switches that object directly, so a change in its state comes from the watch.
class OffRoadWatchTest : public EngineTest {
 protected:
  cb::GameObject* bus = nullptr;
  cb::GameObject* countdown = nullptr;
  cb::GameObject* paused = nullptr;
  cb::TimerOffRoad* timer = nullptr;

  void SetUp() override {
    cb::MainMenu::LevelNumber = 1;
    cb::MainMenu::carNumber = 0;
    load([this](cb::Scene& s) {
      bus = &s.create("Bus");
      auto& box = bus->add<cb::BoxCollider>();
      box.size = {2.5f, 3.0f, 10.0f};
      box.center = {0.0f, 1.5f, 0.0f};
      // Starts inactive, as does the pause panel, so a test that sees the countdown active knows
      // the watch turned it on.
      countdown = &s.create("TimerOffRoad", false);
      timer = &countdown->add<cb::TimerOffRoad>();
      timer->timeText = &countdown->add<cb::Text>();
      timer->FailedPnl = &s.create("Failed", false);
      paused = &s.create("PausePanel", false);
      auto& watch = s.create("Watch").add<cb::OffRoadWatch>();
      watch.Bus = {bus};
      watch.timer = countdown;
      watch.holdWhile = {paused};
      watch.roads = {{{{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 200.0f}, 5.0f, 5.0f, 0.0f}}};
    });
  }
  // Runs one frame after the move, because the watch can react to the new position only when a
  // frame is stepped.
  void place(float x, float z) {
    bus->set_position({x, 0.0f, z});
    engine.frame(1.0 / 50);
  }
};

// The box is 2.5 m wide, so its sides lie 1.25 m from the centre: at x = 6.3 the nearer side is at
// 5.05, just past the 5 m limit. It is also 10 m long: at z = 203 the tail is at 198, still on the
// 200 m road, while at z = 206 it is at 201, beyond the end.
TEST_F(OffRoadWatchTest, RunsOnlyWhileEveryWheelIsOffTheRoadAndItsVerge) {
  const struct {
    const char* where;
    float x, z;
    bool counting;
  } cases[] = {
      {"on the road", 0.0f, 50.0f, false},
      {"two wheels on the verge", 5.5f, 50.0f, false},    // wheels at 4.25 and 6.75
      {"all wheels just off", 6.3f, 50.0f, true},          // nearest wheels at 5.05
      {"far out in the field", -40.0f, 50.0f, true},
      {"nose over the end of the road", 0.0f, 203.0f, false},
      {"past the end of the road", 0.0f, 206.0f, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    place(c.x, c.z);
    EXPECT_EQ(countdown->active_self(), c.counting);
  }
}

TEST_F(OffRoadWatchTest, HoldsItsValueOnTheRoadAndResumesOffItThenFails) {
  place(30.0f, 50.0f);
  engine.run_for(4.0, 50);
  place(0.0f, 50.0f);
  const float after_four = timer->timeRemaining;
  EXPECT_NEAR(after_four, 6.0f, 0.1f);
  // Twenty seconds is longer than the six left, so a countdown still running here would have
  // failed.
  engine.run_for(20.0, 50);
  EXPECT_FLOAT_EQ(timer->timeRemaining, after_four);  // held, not reset
  EXPECT_FALSE(timer->FailedPnl->active_self());
  place(30.0f, 50.0f);
  // Seven seconds uses up the six left over, but would not use up a countdown that had started
  // again from ten.
  engine.run_for(7.0, 50);
  EXPECT_TRUE(timer->FailedPnl->active_self());
  EXPECT_EQ(engine.time().time_scale, 0.0);
}

TEST_F(OffRoadWatchTest, HoldsWhileThePausePanelShows) {
  place(30.0f, 50.0f);
  paused->set_active(true);
  engine.run_for(30.0, 50);
  EXPECT_FALSE(countdown->active_self());
  EXPECT_FALSE(timer->FailedPnl->active_self());
  paused->set_active(false);
  engine.frame(1.0 / 50);
  EXPECT_TRUE(countdown->active_self());
}

}  // namespace
