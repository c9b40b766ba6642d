// The drive recorder on a bus driven by its inputs on the fake clock: what it counts as a hard
// stop, a hard turn, time over the limit in a slow zone, a hit, and where it finds the bus when
// the doors open.

#include "support/engine_fixture.h"

#include "menu/main_menu.h"
#include "platform/physics.h"
#include "platform/vehicle_controller.h"
#include "score/drive_recorder.h"
#include "state/saved_keys.h"

namespace cb::score {
namespace {

constexpr double kFps = 50.0;  // one physics step per frame

class DriveRecorderTest : public test::EngineTest {
 protected:
  GameObject* bus = nullptr;
  VehicleController* vehicle = nullptr;
  RigidBody* body = nullptr;
  DriveRecorder* recorder = nullptr;
  GameObject* pause = nullptr;

  void start(const DriveRecorder::LevelFacts& facts) {
    MainMenu::mode = 0;
    MainMenu::LevelNumber = 1;
    load([&](Scene& s) {
      pause = &s.create("Pause", false);
      bus = &s.create("Bus");
      body = &bus->add<RigidBody>();
      body->drag = 0.01f;
      bus->add<BoxCollider>().size = {2.5f, 3.0f, 11.0f};
      vehicle = &bus->add<VehicleController>();
      vehicle->player_input = false;
      recorder = &bus->add<DriveRecorder>();
      recorder->levels = {facts};
      recorder->not_driving = {pause};
    });
  }
  void hold(float throttle, float brake = 0.0f, float steer = 0.0f) {
    vehicle->input.throttle = throttle;
    vehicle->input.brake = brake;
    vehicle->input.steer = steer;
  }
  void run(double seconds) { engine.run_for(seconds, kFps); }
  const DriveRecord& record() { return recorder->record(); }
};

TEST_F(DriveRecorderTest, AFullBrakeFromSpeedIsOneHardStopAndAGentleOneIsNone) {
  start({});
  EXPECT_EQ(DriveRecorder::running(), recorder);
  hold(1.0f);
  run(5.0);
  hold(0.0f, 0.3f);  // about 2 m/s²: comfortable
  run(4.0);
  EXPECT_EQ(record().hard_stops, 0);
  hold(1.0f);
  run(5.0);
  hold(0.0f, 1.0f);  // 7 m/s² down to a standstill: one stop, however long it lasts
  run(4.0);
  EXPECT_EQ(record().hard_stops, 1);
  EXPECT_GT(record().metres, 50.0f);
  EXPECT_NEAR(record().seconds, 18.0f, 0.1f);
}

TEST_F(DriveRecorderTest, TheGameHoldingTheBusIsNotAHardStop) {
  start({});
  hold(1.0f);
  run(5.0);
  hold(0.0f);
  body->drag = 2.5f;  // the stop parks the bus
  run(3.0);
  EXPECT_EQ(record().hard_stops, 0);
}

TEST_F(DriveRecorderTest, FullLockAtSpeedIsAHardTurn) {
  start({});
  hold(1.0f);
  run(5.0);
  hold(0.3f, 0.0f, 1.0f);
  run(2.0);
  EXPECT_EQ(record().hard_turns, 1);
}

TEST_F(DriveRecorderTest, OnlyTheSlowZoneHoldsTheBusToItsLimit) {
  DriveRecorder::LevelFacts facts;
  facts.zones[0] = {{0.0f, 0.0f, 60.0f}, {0.0f, 0.0f, 400.0f}, 9.0f};
  facts.zone_count = 1;
  start(facts);
  hold(1.0f);
  // About 45 m in 6 s: still short of the zone at the town limit.
  for (int i = 0; i < 600 && bus->position().z < 55.0f; ++i) engine.frame(1.0 / kFps);
  EXPECT_EQ(record().over_limit_seconds, 0.0f);
  run(3.0);
  EXPECT_GT(record().over_limit_seconds, 2.5f);
  EXPECT_GT(record().worst_excess_kmh, 10.0f);
}

TEST_F(DriveRecorderTest, NothingCountsWhileThePausePanelShows) {
  start({});
  hold(1.0f);
  run(1.0);
  pause->set_active(true);
  const float before = record().seconds;
  run(5.0);
  EXPECT_EQ(record().seconds, before);
}

TEST_F(DriveRecorderTest, OneHitCountsOnceAndAPersonNeverTwice) {
  start({});
  GameObject& car = engine.active_scene()->create("Car");
  GameObject& walker = engine.active_scene()->create("Walker");
  walker.set_tag("population");
  recorder->on_collision(car);
  recorder->on_collision(car);  // the same scrape
  recorder->on_collision(walker);
  run(3.0);
  recorder->on_collision(car);     // a new hit
  recorder->on_collision(walker);  // still lying there
  EXPECT_EQ(record().hits_traffic, 2);
  EXPECT_EQ(record().hits_people, 1);
}

}  // namespace
}  // namespace cb::score
