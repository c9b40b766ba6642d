#pragma once
// A small mode-one stop scene for the passenger tests: a level controller with four buses, the
// stop controller on bus 0, one route, bay marker and drop-off group per level, the volumes the bus
// drives through (object "vol:<tag>"), and optionally the conductor, seats and passengers.
//
// Physics runs for real, so the layout keeps things apart: bus 0 (a 2.5 x 3 x 10 box) stands at
// the origin, the other buses 20 m apart along x, the bay volumes "p1" and "p2" around z = 100,
// the finish at z = 300, every other volume far off along x, and the waiting passengers (small
// triggers under `charpick`) beside the bay.

#include "level/gameplay.h"
#include "menu/main_menu.h"
#include "passengers/character_move.h"
#include "passengers/conductor.h"
#include "passengers/player_script.h"
#include "passengers/sit_char.h"
#include "platform/animator.h"
#include "platform/audio.h"
#include "platform/object.h"
#include "platform/path_follower.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/route_display.h"
#include "platform/scene.h"
#include "platform/vehicle_controller.h"
#include "support/engine_fixture.h"
#include "support/must.h"

#include <array>
#include <string>
#include <vector>

namespace cb::test {

struct StopScene {
  static constexpr int kLevels = 10;
  static constexpr int kDropPerLevel = 5;
  /// Where bus 0 stands inside both bay volumes, and inside the finish.
  static constexpr glm::vec3 kBay{0.0f, 0.0f, 102.0f};
  static constexpr glm::vec3 kFinish{0.0f, 0.0f, 300.0f};

  // --- options, set before build ---
  std::vector<int> lvlCount{3, 4, 4, 4, 4, 4, 4, 4, 4, 4};
  bool conductor = true;        ///< add the conductor rig
  bool camera_weather = false;  ///< the driving camera's weather effect is on
  std::vector<std::string> seats;  ///< passenger names that get a seat and a waiting passenger

  // --- built ---
  Gameplay* game = nullptr;
  PlayerScript* stop = nullptr;
  Conductor* conductor_rig = nullptr;
  std::array<GameObject*, 4> bus{};
  std::array<VehicleController*, 4> vehicle{};

  void build(Scene& s) {
    GameObject& controller = s.create("Gameplay");
    game = &controller.add<Gameplay>();
    game->CompletePanel = &s.create("CompletePanel", false);
    game->FailPanel = &s.create("FailPanel", false);
    game->DrivingCanvas = &s.create("DrivingCanvas");

    for (std::size_t i = 0; i < bus.size(); ++i) {
      GameObject& b = s.create("Bus" + std::to_string(i));
      b.set_position({20.0f * static_cast<float>(i), 0.0f, 0.0f});
      b.add<RigidBody>().drag = 0.01f;
      vehicle[i] = &b.add<VehicleController>();
      vehicle[i]->player_input = false;
      bus[i] = &b;
      game->Bus.push_back(&b);
    }
    bus[0]->add<BoxCollider>().size = {2.5f, 3.0f, 10.0f};
    stop = &bus[0]->add<PlayerScript>();
    stop->game = game;
    stop->lvlCount = lvlCount;

    for (int level = 1; level <= kLevels; ++level) {
      const std::string n = std::to_string(level);
      GameObject& road = s.create("Road" + n, false);
      road.add<RouteDisplay>();
      road.add_child("Road" + n + "Leg2", false);
      stop->MapRoad.push_back(&road);
      stop->Park.push_back(&s.create("Park" + n));
      PlayerScript::CharSettingother drop;
      for (int k = 1; k <= kDropPerLevel; ++k)
        drop.LevelCharacters.push_back(&s.create("Drop" + n + "_" + std::to_string(k), false));
      stop->DropChar.push_back(drop);
    }

    stop->DoorOpenBtn = &s.create("DoorOpenBtn", false);
    stop->PickupFirst = &s.create("PickupFirst", false);
    stop->door = &s.create("door", false);
    stop->doorclose = &s.create("doorclose");
    stop->pickcam = &s.create("pickcam", false);
    stop->pickcam->add_child("PickWeatherRig").add_child("PickRain", false);
    stop->dropstopcube = &s.create("dropstopcube", false);
    stop->ControlerButtons = &s.create("ControlerButtons");
    stop->Map = &s.create("Map");
    stop->sitchar = &s.create("sitchar");
    stop->charpick = &s.create("charpick", false);
    stop->charpick->set_position({6.0f, 0.0f, 100.0f});
    stop->myCamera = &s.create("DrivingCamera");
    stop->myCamera->add<Camera>();
    stop->myCamera->add_child("Rain", camera_weather);
    stop->Takeseats = &sound(s, "Takeseats");
    stop->Safejorney = &sound(s, "Safejorney");
    stop->Traffic_horn = &sound(s, "Traffic_horn");
    stop->Traffic_horn1 = &sound(s, "Traffic_horn1");

    GameObject& volumes = s.create("Volumes");
    float far_x = 1000.0f;
    for (const char* tag : {"maxSpeed", "Car", "arrows", "water", "dropstop", "Other"})
      add_volume(volumes, tag).set_position({far_x += 50.0f, 0.0f, 0.0f});
    add_volume(volumes, "Traffic_sound").add_child("HornZoneFx", false);
    find_volume(volumes, "Traffic_sound").set_position({far_x += 50.0f, 0.0f, 0.0f});
    // The bay: two 4 m boxes that both hold the bus only when it stands at kBay.
    add_volume(volumes, "p1", {4.0f, 4.0f, 4.0f}).set_position({0.0f, 0.0f, 100.0f});
    add_volume(volumes, "p2", {4.0f, 4.0f, 4.0f}).set_position({0.0f, 0.0f, 104.0f});
    GameObject& gate = volumes.add_child("FinishGate");
    gate.set_position(kFinish);
    add_volume(gate, "Finish", {6.0f, 6.0f, 6.0f});

    if (conductor) add_conductor(s);
    for (const std::string& name : seats) add_seat(s, name);
  }

  void add_conductor(Scene& s) {
    GameObject& rig = bus[0]->add_child("ConductorRig");
    conductor_rig = &rig.add<Conductor>();
    conductor_rig->BusConductor = &walker(rig, "BusConductor", true);
    conductor_rig->BusConductordrop = &walker(rig, "BusConductordrop", false);
    conductor_rig->Conductordummy = &rig.add_child("Conductordummy", false);
    GameObject& home = s.create("ConductorPos");
    home.set_position({1.0f, 0.0f, 2.0f});
    home.set_euler({0.0f, 90.0f, 0.0f});
    conductor_rig->ConductorPos = &home;
  }

  /// A seat "<name> Tri" in bus 0 with its seated figure, and the waiting passenger "<name>"
  /// (a small trigger under charpick, beside the bay).
  void add_seat(Scene&, const std::string& name) {
    const float row = static_cast<float>(stop->charpick->child_count());
    GameObject& seat = bus[0]->add_child(name + " Tri");
    seat.set_local_position({0.5f, 0.5f, -4.0f + 0.5f * row});
    auto& seat_box = seat.add<BoxCollider>();
    seat_box.trigger = true;
    seat_box.size = glm::vec3(0.4f);
    seat.add<SitChar>();
    seat.add_child(name + " Seated", false);
    GameObject& passenger = stop->charpick->add_child(name);
    passenger.set_local_position({0.0f, 0.5f, 1.0f * row});
    auto& box = passenger.add<BoxCollider>();
    box.trigger = true;
    box.size = glm::vec3(0.4f);
    // Walks to its seat once released, whichever bus is selected (bus 0 parked in the bay).
    auto& follower = passenger.add<PathFollower>();
    follower.set_enabled(false);
    auto& walker = passenger.add<CharacterMove>();
    walker.VM = &follower;
    walker.BuswaypointsHolder.assign(4, {kBay + seat.local_position()});
  }

  static SoundSource& sound(Scene& s, const std::string& name) {
    return s.create(name).add<SoundSource>();
  }
  static GameObject& add_volume(GameObject& parent, const std::string& tag,
                                glm::vec3 size = glm::vec3(1.0f)) {
    GameObject& v = parent.add_child("vol:" + tag);
    v.set_tag(tag);
    auto& box = v.add<BoxCollider>();
    box.trigger = true;
    box.size = size;
    return v;
  }
  static GameObject& find_volume(GameObject& parent, const std::string& tag) {
    return must(parent.find("vol:" + tag), "the volume " + tag);
  }
  static GameObject& walker(GameObject& parent, const std::string& name, bool active) {
    GameObject& w = parent.add_child(name, active);
    w.add<Animator>().set_bool("idle", true);
    auto& follower = w.add<PathFollower>();
    follower.set_path({{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 5.0f}});
    follower.set_enabled(false);
    return w;
  }
};

/// The engine fixture around a StopScene: every test starts from cleared statics on level 1 with
/// bus 0, because the passenger scripts share their state through statics.
class StopSceneTest : public EngineTest {
 protected:
  StopScene scene;

  void SetUp() override {
    MainMenu::LevelNumber = 1;
    MainMenu::carNumber = 0;
  }
  /// Builds and loads the scene with the options set so far.
  void start() {
    load([this](Scene& s) { scene.build(s); });
  }
  bool active(const std::string& name) { return find(name).active_in_hierarchy(); }
  BoxCollider& volume(const std::string& tag) { return must(find("vol:" + tag).get<BoxCollider>(), "the volume " + tag); }
  void enter(const std::string& tag) { scene.stop->on_trigger_enter(volume(tag)); }
  /// Back at time scale 1: the completion screen is still hidden 5.8 s on and shows by 6 s.
  void expect_completion_screen_after_six_seconds() {
    engine.time().time_scale = 1.0;
    engine.run_for(5.8);
    EXPECT_FALSE(active("CompletePanel"));
    engine.run_for(0.2);
    EXPECT_TRUE(active("CompletePanel"));
  }
};

}  // namespace cb::test
