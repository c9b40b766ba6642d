/*
 * Tests the stop controller along a level: arrival in the bay, doors, boarding, finish and
 * drop-off. Options go into `scene` before start() builds it; after that most tests call the
 * trigger handlers by hand and run one frame before checking an arrival, while one test moves the
 * bus through the volumes with real physics. Boarding is usually ended by calling AfterCharSit()
 * or setting `boarded`, because the finish pays only after it. The handshake flags are static and
 * outlive a scene, so tests that need certain values set them themselves.
 */
#include "passengers/player_script.h"

#include "menu/main_menu.h"
#include "passengers/stop_scene.h"
#include "state/saved_keys.h"
#include "support/must.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace cb {
namespace {

using test::StopScene;

class PlayerScriptTest : public test::StopSceneTest {
 protected:
  /// Loads the stop scene again, as a restart does.
  void restart() {
    // Loading builds the scene again, so `scene` then points at new objects. References and flags
    // taken from the old controller are of no use after this.
    engine.load_scene(0);
    engine.frame(1.0 / 60);
  }
  PlayerScript& stop() { return test::must(scene.stop, "the stop controller"); }
  // Skips physics and hands the volume straight to the handler. The bus stays at the origin, away
  // from the volumes, so frames in between add no trigger events of their own.
  void leave(const std::string& tag) { stop().on_trigger_exit(volume(tag)); }
  // Drag on bus 0 tells held from free: 2.5 while it is parked, 0.01 while it drives.
  float drag() { return scene.bus[0]->get<RigidBody>()->drag; }
  int coins() { return engine.store().GetInt(keys::coins); }
};

TEST_F(PlayerScriptTest, SceneStartShowsTheLevelRouteTakesItsTargetAndClearsTheHandshake) {
  MainMenu::LevelNumber = 2;
  // Level 2 reads entry 1. The value 5 differs from the 3 and 4 the scene fills in by default, so
  // finding 5 in lvldummycount proves the right entry was taken.
  scene.lvlCount[1] = 5;
  // The statics are made dirty before the load, so that false afterwards can only come from the
  // reset at scene start.
  PlayerScript::Move = PlayerScript::ConductorMove = PlayerScript::complete = true;
  PlayerScript::ConductorStop = true;
  SitChar::Count = 3;
  scene.conductor = false;  // it would consume ConductorStop
  start();
  EXPECT_EQ(PlayerScript::Instance, scene.stop);
  EXPECT_TRUE(active("Road2"));
  EXPECT_FALSE(active("Road1"));
  EXPECT_EQ(PlayerScript::lvldummycount, 5);
  EXPECT_FALSE(PlayerScript::Move);
  EXPECT_FALSE(PlayerScript::ConductorMove);
  EXPECT_FALSE(PlayerScript::complete);
  // Left alone on purpose: the conductor's arrival flag. The boarding counter starts from zero.
  EXPECT_TRUE(PlayerScript::ConductorStop);
  EXPECT_EQ(SitChar::Count, 0);
  EXPECT_EQ(engine.time().time_scale, 1.0);
}

TEST_F(PlayerScriptTest, InstanceIsClearedWhenItsSceneGoes) {
  start();
  EXPECT_EQ(PlayerScript::Instance, scene.stop);
  // Scene 0 is the stop scene, so an empty one is registered beside it. Switching there destroys
  // the controller, and Instance would be left dangling if it were not cleared.
  engine.register_scene(1, "Empty", [](Scene&) {});
  engine.load_scene(1);
  engine.frame(1.0 / 60);
  EXPECT_EQ(PlayerScript::Instance, nullptr);
}

TEST_F(PlayerScriptTest, ArrivalNeedsTheBusInsideBothBayVolumes) {
  struct Step {
    bool entering;
    const char* tag;
  };
  struct Case {
    const char* what;
    std::vector<Step> steps;
    bool arrives;
  };
  const std::vector<Case> cases = {
      {"p1 then p2", {{true, "p1"}, {true, "p2"}}, true},
      {"p2 then p1", {{true, "p2"}, {true, "p1"}}, true},
      {"p1 left before p2", {{true, "p1"}, {false, "p1"}, {true, "p2"}}, false},
      {"p2 left before p1", {{true, "p2"}, {false, "p2"}, {true, "p1"}}, false},
      {"p1 only", {{true, "p1"}}, false},
      {"another volume", {{true, "p1"}, {true, "Other"}}, false},
  };
  start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each row needs a fresh controller: the stay flags of the row before would count towards this
    // one, and an arrival happens only once per scene load.
    restart();
    for (const Step& s : c.steps) (s.entering ? enter(s.tag) : leave(s.tag));
    engine.frame(1.0 / 60);
    EXPECT_EQ(active("DoorOpenBtn"), c.arrives);
    // The bay marker is the opposite of the door button: it stays up until the bus has arrived.
    EXPECT_EQ(active("Park1"), !c.arrives);
  }
}

TEST_F(PlayerScriptTest, ArrivalParksTheBusShowsTheDoorButtonAndRunsOnlyOnce) {
  start();
  enter("p1");
  enter("p2");
  engine.frame(1.0 / 60);
  EXPECT_FALSE(active("Park1"));
  EXPECT_FLOAT_EQ(drag(), 2.5f);
  EXPECT_TRUE(active("DoorOpenBtn"));
  EXPECT_TRUE(active("pickcam"));
  EXPECT_FALSE(active("PickRain"));  // the driving camera shows no weather
  EXPECT_TRUE(scene.stop->Takeseats->is_playing());
  EXPECT_FALSE(active("ControlerButtons"));
  EXPECT_FALSE(active("Map"));
  EXPECT_FALSE(stop().stay1);
  EXPECT_FALSE(stop().stay2);

  // Standing still in the bay: nothing runs again.
  scene.bus[0]->get<RigidBody>()->drag = 0.01f;
  // Drag was just put back to 0.01 by hand, so a repeated arrival would show up as 2.5 within this
  // second.
  engine.run_for(1.0);
  EXPECT_FLOAT_EQ(drag(), 0.01f);
  EXPECT_EQ(scene.stop->Takeseats->play_count(), 1u);
}

// Backing out of the bay and pulling in again must not hold the bus a second time: nobody is left
// to board, and the controls would stay hidden for good.
TEST_F(PlayerScriptTest, AnArrivalHappensOncePerStop) {
  start();
  enter("p1");
  enter("p2");
  engine.frame(1.0 / 60);
  ASSERT_TRUE(stop().arrived);
  stop().doorOpen();
  stop().AfterCharSit();  // boarding done, the bus drives on
  leave("p1");
  leave("p2");
  // The second visit enters the volumes in the other order, which would also count as an arrival
  // on a fresh controller.
  enter("p2");
  enter("p1");
  engine.frame(1.0 / 60);
  EXPECT_FALSE(active("DoorOpenBtn"));
  EXPECT_TRUE(active("ControlerButtons"));
  EXPECT_FLOAT_EQ(drag(), 0.01f);
  EXPECT_EQ(scene.stop->Takeseats->play_count(), 1u);

  restart();  // a new level start arrives again
  enter("p1");
  enter("p2");
  engine.frame(1.0 / 60);
  EXPECT_TRUE(active("DoorOpenBtn"));
}

// The finish before the stop: no reward, no drop-off, a notice and the way back to the bay. Once
// the passengers are aboard the same finish pays.
TEST_F(PlayerScriptTest, TheFinishWaitsForTheBoarding) {
  // A balance other than zero shows that the reward is added, not written over: 100 stays 100 at
  // the early finish and becomes 100 + 5000 = 5100 at the paid one.
  engine.store().SetInt(keys::coins, 100);
  start();
  GameObject* notice = &find("PickupFirst");
  enter("Finish");
  EXPECT_EQ(coins(), 100);
  EXPECT_FALSE(PlayerScript::complete);
  EXPECT_TRUE(notice->active_self());
  EXPECT_TRUE(active("FinishGate"));
  EXPECT_TRUE(active("Road1"));
  EXPECT_TRUE(active("Park1"));
  EXPECT_TRUE(active("ControlerButtons"));
  EXPECT_FALSE(active("DoorOpenBtn"));
  for (VehicleController* v : scene.vehicle) EXPECT_TRUE(v->engine_running);
  leave("Finish");
  EXPECT_FALSE(notice->active_self());

  enter("p1");
  enter("p2");
  engine.frame(1.0 / 60);
  stop().AfterCharSit();
  // The early attempt left the gate standing, so the same volume can be entered again, now with
  // boarding done.
  enter("Finish");
  EXPECT_EQ(coins(), 5100);
  EXPECT_TRUE(PlayerScript::complete);
  EXPECT_FALSE(notice->active_self());
}

// From the arrival until boarding is done, and from the finish on, the stop holds the bus.
TEST_F(PlayerScriptTest, TheStopAndTheFinishHoldTheBus) {
  start();
  EXPECT_FALSE(stop().holds_bus());
  enter("p1");
  enter("p2");
  engine.frame(1.0 / 60);
  EXPECT_TRUE(stop().holds_bus());
  stop().AfterCharSit();
  EXPECT_FALSE(stop().holds_bus());
  enter("Finish");
  EXPECT_TRUE(stop().holds_bus());
}

TEST_F(PlayerScriptTest, ArrivalGivesThePickUpCameraTheDrivingCamerasWeather) {
  // Must be set before start(), because the build uses it to switch the driving camera's "Rain"
  // child on. "PickRain" itself is always built switched off.
  scene.camera_weather = true;
  start();
  enter("p1");
  enter("p2");
  engine.frame(1.0 / 60);
  EXPECT_TRUE(active("PickRain"));
}

TEST_F(PlayerScriptTest, HighwayLimitsReachAllFourBusesAndOnlyBusZeroGetsItsTorqueBack) {
  struct Limits {
    float speed;
    float torque;
  };
  const std::array<Limits, 4> highway{{{120, 1200}, {70, 800}, {120, 1200}, {120, 1200}}};
  // Leaving the highway brings the speed of all four back to 45, but torque only on bus 0. Bus 1,
  // for example, goes from 700 to 800 on entering and stays at 800.
  const std::array<Limits, 4> town{{{45, 700}, {45, 800}, {45, 1200}, {45, 1200}}};
  start();
  for (VehicleController* v : scene.vehicle) {
    v->max_speed = 45;
    v->engine_torque = 700;
  }
  enter("maxSpeed");
  for (std::size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE("bus " + std::to_string(i) + " on the highway");
    EXPECT_FLOAT_EQ(scene.vehicle[i]->max_speed, highway[i].speed);
    EXPECT_FLOAT_EQ(scene.vehicle[i]->engine_torque, highway[i].torque);
  }
  leave("maxSpeed");
  for (std::size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE("bus " + std::to_string(i) + " back in town");
    EXPECT_FLOAT_EQ(scene.vehicle[i]->max_speed, town[i].speed);
    EXPECT_FLOAT_EQ(scene.vehicle[i]->engine_torque, town[i].torque);
  }
}

TEST_F(PlayerScriptTest, DoorSequenceRunsInRealTimeEvenAtTimeScaleZero) {
  scene.conductor = false;  // nobody consumes the flags
  start();
  // Set after start(), since scene start puts the time scale back to 1.
  engine.time().time_scale = 0.0;
  stop().doorOpen();
  EXPECT_TRUE(active("charpick"));
  EXPECT_FALSE(active("DoorOpenBtn"));
  EXPECT_TRUE(active("door"));
  EXPECT_FALSE(active("doorclose"));

  // The conductor is released 2.5 s after the door opens: still waiting at 2.4 s, moving at 2.4 +
  // 0.1. The arrival flag follows 3 s later, checked the same way at 5.4 and 5.5 s.
  engine.run_for(2.4);
  EXPECT_FALSE(PlayerScript::ConductorMove);
  engine.run_for(0.1);
  EXPECT_TRUE(PlayerScript::ConductorMove);
  EXPECT_FALSE(PlayerScript::ConductorStop);
  engine.run_for(2.9);
  EXPECT_FALSE(PlayerScript::ConductorStop);
  engine.run_for(0.1);  // 5.5 s after the door opened
  EXPECT_TRUE(PlayerScript::ConductorStop);
}

TEST_F(PlayerScriptTest, FinishPaysOnEnteringStopsEveryEngineAndOpensTheDropOff) {
  engine.store().SetInt(keys::coins, 1200);
  start();
  // Ending the boarding is enough for the finish to pay; no bay arrival is needed first.
  stop().AfterCharSit();  // boarding done
  enter("Finish");
  EXPECT_EQ(coins(), 6200);
  EXPECT_TRUE(PlayerScript::complete);
  for (VehicleController* v : scene.vehicle) EXPECT_FALSE(v->engine_running);
  EXPECT_FLOAT_EQ(drag(), 2.5f);
  EXPECT_TRUE(active("dropstopcube"));
  EXPECT_FALSE(active("FinishGate"));
  EXPECT_FALSE(active("ControlerButtons"));
  EXPECT_TRUE(active("pickcam"));
  EXPECT_TRUE(active("DoorOpenBtn"));
  EXPECT_FALSE(active("Road1"));
  EXPECT_FALSE(active("Map"));
  EXPECT_FALSE(active("CompletePanel"));

  // A second collider of the bus reports the same volume in the same step: it pays only once.
  enter("Finish");
  // The gate is already hidden, but the handler is called directly, so the controller itself has
  // to ignore the repeat.
  EXPECT_EQ(coins(), 6200);
}

TEST_F(PlayerScriptTest, DropOffShowsAsManyPassengersAsLevelOneBoards) {
  // Entry 0 is the only 3 in the list. On level 4, whose own entry is 4, passengers 1 to 3 must
  // show and 4 and 5 stay hidden.
  scene.lvlCount = {3, 5, 5, 4, 5, 5, 5, 5, 5, 5};
  start();
  for (int level : {1, 4, 10}) {
    SCOPED_TRACE("level " + std::to_string(level));
    MainMenu::LevelNumber = level;
    restart();
    // Stands for a finished boarding. It has to follow restart(), which replaces the controller.
    stop().boarded = true;
    enter("Finish");
    stop().CompleteCall();
    const std::string n = std::to_string(level);
    for (int k = 1; k <= StopScene::kDropPerLevel; ++k)
      EXPECT_EQ(active("Drop" + n + "_" + std::to_string(k)), k <= 3) << "passenger " << k;
    EXPECT_FALSE(active("sitchar"));
    EXPECT_FALSE(PlayerScript::complete);
  }
}

TEST_F(PlayerScriptTest, CompletionScreenWaitsGameTimeAndStandsStillAtTimeScaleZero) {
  start();
  stop().boarded = true;
  enter("Finish");
  stop().CompleteCall();
  engine.time().time_scale = 0.0;
  // None of these 20 s may count towards the wait; the helper below still expects the full six
  // once time runs again.
  engine.run_for(20.0);
  EXPECT_FALSE(active("CompletePanel"));
  expect_completion_screen_after_six_seconds();
}

TEST_F(PlayerScriptTest, DrivingIntoTheBayAndOnToTheFinishWithRealPhysics) {
  scene.seats = {"Girl_11", "Man_22", "Man_33"};  // more colliders on the bus
  engine.store().SetInt(keys::coins, 0);
  start();
  GameObject& bus = *scene.bus[0];
  // The bus box is 10 m long, so at z = 95 it spans 90 to 100. That overlaps "p1" (98 to 102) but
  // not "p2" (102 to 106).
  bus.set_position({0.0f, 0.0f, 95.0f});  // reaches into "p1" only
  engine.run_for(0.1);
  EXPECT_TRUE(stop().stay1);
  EXPECT_FALSE(stop().stay2);
  EXPECT_FALSE(active("DoorOpenBtn"));

  // At z = 102 the bus spans 97 to 107 and covers both volumes.
  bus.set_position(StopScene::kBay);
  engine.run_for(0.1);
  EXPECT_TRUE(active("DoorOpenBtn"));
  EXPECT_FLOAT_EQ(drag(), 2.5f);
  stop().AfterCharSit();  // boarding done

  // Every collider of the bus enters the finish in the same step; it pays once.
  bus.set_position(StopScene::kFinish);
  engine.run_for(0.1);
  EXPECT_TRUE(PlayerScript::complete);
  EXPECT_EQ(coins(), 5000);
  engine.run_for(1.0);
  EXPECT_EQ(coins(), 5000);
}

TEST_F(PlayerScriptTest, WaterFailsTheLevel) {
  start();
  enter("water");
  EXPECT_TRUE(active("FailPanel"));
}

TEST_F(PlayerScriptTest, TrafficHornsFollowTheirVolumes) {
  start();
  SoundSource& zone_horn = *stop().Traffic_horn;
  SoundSource& car_horn = *stop().Traffic_horn1;
  // With both horns disabled first, the sound found after entering must be the handler's doing.
  zone_horn.set_enabled(false);
  car_horn.set_enabled(false);

  enter("Traffic_sound");
  enter("Car");
  EXPECT_TRUE(zone_horn.is_playing());
  EXPECT_TRUE(active("HornZoneFx"));
  EXPECT_TRUE(car_horn.is_playing());

  leave("Traffic_sound");
  leave("Car");
  EXPECT_FALSE(zone_horn.enabled());
  EXPECT_FALSE(zone_horn.is_playing());
  EXPECT_FALSE(active("HornZoneFx"));
  EXPECT_FALSE(car_horn.enabled());
  EXPECT_FALSE(car_horn.is_playing());
}

TEST_F(PlayerScriptTest, GuideArrowsVanishAsTheBusPasses) {
  start();
  enter("arrows");
  engine.frame(1.0 / 60);
  // The object must be gone, not just inactive, so the scene's own lookup is used: it returns a
  // pointer that can be null.
  EXPECT_EQ(engine.active_scene()->find("vol:arrows"), nullptr);
}

TEST_F(PlayerScriptTest, PedestriansFallOverWhenHit) {
  struct Case {
    const char* tag;
    bool falls;
    bool follower_enabled;
    bool kinematic;
  };
  const Case cases[] = {
      {"population", true, false, true},   // stops walking, keeps its kinematic flag
      {"population1", true, true, false},  // its walker is left alone, physics takes it
      {"Car", false, true, true},
  };
  start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    GameObject& pedestrian = engine.active_scene()->create(std::string("Pedestrian ") + c.tag);
    pedestrian.set_tag(c.tag);
    auto& follower = pedestrian.add<PathFollower>();
    auto& animator = pedestrian.add_child("Figure").add<Animator>();
    auto& body = pedestrian.add<RigidBody>();
    // Starts kinematic, so that the "population1" row can show the flag being cleared and the
    // other two show it being kept.
    body.kinematic = true;
    stop().on_collision(pedestrian);
    EXPECT_EQ(follower.enabled(), c.follower_enabled);
    EXPECT_EQ(animator.enabled(), !c.falls);
    EXPECT_EQ(body.freeze_rotation, !c.falls);
    EXPECT_EQ(body.use_gravity, c.falls);
    EXPECT_EQ(body.kinematic, c.kinematic);
  }
}

// After the boarding, levels 1, 7, 9 and 10 continue on the route's second leg.
class AfterCharSitTest : public PlayerScriptTest, public ::testing::WithParamInterface<std::pair<int, bool>> {};

TEST_P(AfterCharSitTest, ClosesUpLetsTheBusGoAndPicksTheRouteLeg) {
  const auto [level, second_leg] = GetParam();
  MainMenu::LevelNumber = level;
  start();
  enter("p1");
  enter("p2");
  engine.frame(1.0 / 60);
  stop().doorOpen();
  PlayerScript::Move = true;
  // Shows the dummy and hides the real conductor, as in the middle of boarding, so the call below
  // has to swap both back.
  find("Conductordummy").set_active(true);
  find("BusConductor").set_active(false);

  stop().AfterCharSit();
  const std::string road = "Road" + std::to_string(level);
  EXPECT_TRUE(active(road));
  EXPECT_EQ(active(road + "Leg2"), second_leg);
  // The second leg is a child of the road, so the road object stays active and only its own
  // RouteDisplay is switched off. Deactivating the road would hide the leg as well.
  EXPECT_EQ(find(road).get<RouteDisplay>()->enabled(), !second_leg);
  EXPECT_FALSE(active("pickcam"));
  EXPECT_FLOAT_EQ(drag(), 0.01f);
  EXPECT_TRUE(active("doorclose"));
  EXPECT_FALSE(active("door"));
  EXPECT_FALSE(active("Conductordummy"));
  EXPECT_TRUE(active("BusConductor"));
  EXPECT_TRUE(active("ControlerButtons"));
  EXPECT_TRUE(active("Map"));
  EXPECT_TRUE(stop().Safejorney->is_playing());
  EXPECT_FALSE(PlayerScript::Move);
}

INSTANTIATE_TEST_SUITE_P(Levels, AfterCharSitTest,
                         ::testing::Values(std::pair{1, true}, std::pair{2, false}, std::pair{3, false},
                                           std::pair{4, false}, std::pair{5, false}, std::pair{6, false},
                                           std::pair{7, true}, std::pair{8, false}, std::pair{9, true},
                                           std::pair{10, true}),
                         [](const auto& row) { return "Level" + std::to_string(row.param.first); });

TEST_F(PlayerScriptTest, MissingSceneReferencesAreSkipped) {
  MainMenu::LevelNumber = 3;
  PlayerScript* bare = nullptr;
  // Loads its own scene without StopScene, so scene.stop is never set and the helpers stop(),
  // enter() and leave() can't be used here; the events go to `bare`.
  load([&](Scene& s) {
    bare = &s.create("BareBus").add<PlayerScript>();
    GameObject& volumes = s.create("Volumes");
    for (const char* tag : {"Traffic_sound", "Car", "maxSpeed", "p1", "p2", "arrows", "water"})
      StopScene::add_volume(volumes, tag);
    // The finish hides the gate above its volume. It gets a parent of its own so that the other
    // volumes are not hidden with it.
    StopScene::add_volume(s.create("Gate"), "Finish");
    s.create("Walker").set_tag("population");
  });
  for (const char* tag : {"Traffic_sound", "Car", "maxSpeed", "p1", "p2", "arrows", "water", "Finish"}) {
    bare->on_trigger_enter(volume(tag));
    // The arrows volume is removed by its own enter event, so no exit is sent for it.
    if (std::string(tag) != "Finish" && std::string(tag) != "arrows") bare->on_trigger_exit(volume(tag));
  }
  // The exits in the loop have cleared both flags; setting them by hand makes the next frame run
  // the arrival.
  bare->stay1 = bare->stay2 = true;
  engine.frame(1.0 / 60);
  bare->doorOpen();
  // Long enough for both door steps, at 2.5 and 5.5 s, to run without a conductor.
  engine.run_for(6.0);
  bare->AfterCharSit();
  bare->on_trigger_enter(volume("Finish"));
  bare->CompleteCall();
  bare->on_collision(find("Walker"));
  engine.run_for(6.0);
  // The finish was entered twice, but the first time, in the loop, came before boarding and paid
  // nothing.
  EXPECT_EQ(coins(), 5000);
  EXPECT_EQ(PlayerScript::lvldummycount, 0);
}

}  // namespace
}  // namespace cb
