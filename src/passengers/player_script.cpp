#include "passengers/player_script.h"

#include "level/gameplay.h"
#include "menu/main_menu.h"
#include "passengers/conductor.h"
#include "platform/scene_refs.h"
#include "platform/animator.h"
#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/object.h"
#include "platform/path_follower.h"
#include "platform/physics.h"
#include "platform/route_display.h"
#include "platform/vehicle_controller.h"
#include "state/saved_keys.h"

#include <array>
#include <string>

namespace cb {

using scene_refs::entry;
using scene_refs::first_child;
using scene_refs::set_active;

namespace {

constexpr int kBusCount = 4;
constexpr float kParkedDrag = 2.5f;
constexpr float kDrivingDrag = 0.01f;
constexpr int kFinishReward = 5000;
constexpr double kCompletionDelay = 5.9;  // game time from the conductor's stop to the screen

struct Limits {
  float max_speed;
  float torque;
};
// Highway limits per bus. Leaving a highway brings every bus back to 45 km/h, but only bus 0
// gets its town torque back; the others keep their highway torque.
constexpr std::array<Limits, kBusCount> kHighway{{{120, 1200}, {70, 800}, {120, 1200}, {120, 1200}}};
constexpr float kTownSpeed = 45.0f;
constexpr float kTownTorqueBus0 = 700.0f;

// Levels whose route continues on a second leg after the stop.
bool has_second_leg(int level) { return level == 1 || level == 7 || level == 9 || level == 10; }

void play(SoundSource* s) {
  if (s) s->play();
}

}  // namespace

void PlayerScript::reset_statics() {
  Instance = nullptr;
  ConductorMove = false;
  ConductorStop = false;
  Move = false;
  complete = false;
  lvldummycount = 0;
}

PlayerScript::PlayerScript() {
  register_routine("ConductorCall", &PlayerScript::ConductorCall);
  register_call("CompleteEnd", &PlayerScript::CompleteEnd);
}

int PlayerScript::level_index() { return MainMenu::LevelNumber - 1; }

VehicleController* PlayerScript::bus_controller(int index) const {
  if (!game) return nullptr;
  GameObject* bus = entry(game->Bus, index);
  return bus ? bus->get<VehicleController>() : nullptr;
}

void PlayerScript::set_drag(float drag) {
  if (auto* body = object().get<RigidBody>()) body->drag = drag;
}

void PlayerScript::on_created() { Instance = this; }

void PlayerScript::on_destroyed() {
  if (Instance == this) Instance = nullptr;
}

void PlayerScript::on_start() {
  engine().time().time_scale = 1.0;
  set_active(entry(MapRoad, level_index()), true);
  const int* target = scene_refs::entry_of(lvlCount, level_index());
  lvldummycount = target ? *target : 0;
  stay1 = false;
  stay2 = false;
  // ConductorStop and the boarding counter are left as they are on purpose.
  Move = false;
  ConductorMove = false;
  complete = false;
}

void PlayerScript::on_update() {
  if (stay1 && stay2) arrive();
}

void PlayerScript::arrive() {
  set_active(entry(Park, level_index()), false);
  set_drag(kParkedDrag);
  set_active(DoorOpenBtn, true);
  set_active(pickcam, true);
  // The pick-up camera shows the same precipitation as the driving camera.
  GameObject* weather = first_child(myCamera);
  if (weather && weather->active_in_hierarchy()) set_active(first_child(first_child(pickcam)), true);
  play(Takeseats);
  set_active(ControlerButtons, false);
  set_active(Map, false);
  // Standing still in the bay must not arrive again every frame.
  stay1 = false;
  stay2 = false;
}

void PlayerScript::doorOpen() {
  set_active(charpick, true);
  set_active(DoorOpenBtn, false);
  set_active(door, true);
  set_active(doorclose, false);
  start_routine("ConductorCall");
}

Routine PlayerScript::ConductorCall() {
  co_await wait_real{2.5};
  ConductorMove = true;
  co_await wait_real{3.0};
  ConductorStop = true;
}

void PlayerScript::AfterCharSit() {
  set_active(pickcam, false);
  set_drag(kDrivingDrag);
  set_active(doorclose, true);
  set_active(door, false);
  if (Conductor::Instance) Conductor::Instance->Conductorchange();
  set_active(ControlerButtons, true);
  set_active(Map, true);
  GameObject* road = entry(MapRoad, level_index());
  if (has_second_leg(MainMenu::LevelNumber)) {
    set_active(first_child(road), true);
    if (road)
      if (auto* route = road->get<RouteDisplay>()) route->set_enabled(false);
  } else {
    set_active(road, true);
  }
  play(Safejorney);
  Move = false;
}

void PlayerScript::CompleteCall() {
  set_active(sitchar, false);
  // Every level drops off as many passengers as level 1 picks up (the first entry of lvlCount).
  const int count = lvlCount.empty() ? 0 : lvlCount.front();
  if (const CharSettingother* drop = scene_refs::entry_of(DropChar, level_index()))
    for (int i = 1; i <= count; ++i) set_active(entry(drop->LevelCharacters, i - 1), true);
  invoke("CompleteEnd", kCompletionDelay);
  complete = false;
}

void PlayerScript::CompleteEnd() {
  if (Gameplay::Instance) Gameplay::Instance->LevelComplete();
}

void PlayerScript::on_trigger_enter(BoxCollider& other) {
  GameObject& volume = other.object();
  // Events of one physics step are dispatched after it: a volume switched off by an earlier
  // event of the same step (the finish, with a bus of several colliders) must not fire again.
  if (!volume.active_in_hierarchy()) return;
  const std::string tag = volume.tag();
  if (tag == "Traffic_sound") {
    if (Traffic_horn) Traffic_horn->set_enabled(true);
    set_active(first_child(&volume), true);
    play(Traffic_horn);
  }
  if (tag == "Car") {
    if (Traffic_horn1) Traffic_horn1->set_enabled(true);
    play(Traffic_horn1);
  }
  if (tag == "maxSpeed") highway_limits();
  if (tag == "p1") stay1 = true;
  if (tag == "p2") stay2 = true;
  if (tag == "arrows") engine().destroy(volume);
  if (tag == "Finish") finish(volume);
  if (tag == "water" && Gameplay::Instance) Gameplay::Instance->LevelFail();
}

void PlayerScript::on_trigger_exit(BoxCollider& other) {
  GameObject& volume = other.object();
  const std::string tag = volume.tag();
  if (tag == "Traffic_sound") {
    if (Traffic_horn) {
      Traffic_horn->set_enabled(false);
      Traffic_horn->pause();
    }
    set_active(first_child(&volume), false);
  }
  if (tag == "Car" && Traffic_horn1) {
    Traffic_horn1->set_enabled(false);
    Traffic_horn1->pause();
  }
  if (tag == "maxSpeed") town_limits();
  if (tag == "p1") stay1 = false;
  if (tag == "p2") stay2 = false;
}

void PlayerScript::highway_limits() {
  for (int i = 0; i < kBusCount; ++i) {
    if (VehicleController* v = bus_controller(i)) {
      v->max_speed = kHighway[static_cast<std::size_t>(i)].max_speed;
      v->engine_torque = kHighway[static_cast<std::size_t>(i)].torque;
    }
  }
}

void PlayerScript::town_limits() {
  for (int i = 0; i < kBusCount; ++i) {
    if (VehicleController* v = bus_controller(i)) {
      v->max_speed = kTownSpeed;
      if (i == 0) v->engine_torque = kTownTorqueBus0;
    }
  }
}

void PlayerScript::finish(GameObject& volume) {
  complete = true;
  for (int i = 0; i < kBusCount; ++i)
    if (VehicleController* v = bus_controller(i)) v->engine_running = false;
  set_drag(kParkedDrag);
  set_active(dropstopcube, true);
  // Switching the finish off keeps it from paying again; a volume without a parent goes itself.
  if (GameObject* parent = volume.parent())
    parent->set_active(false);
  else
    volume.set_active(false);
  set_active(ControlerButtons, false);
  set_active(pickcam, true);
  set_active(DoorOpenBtn, true);
  set_active(entry(MapRoad, level_index()), false);
  KeyValueStore& store = engine().store();
  store.SetInt(keys::coins, store.GetInt(keys::coins) + kFinishReward);
  set_active(Map, false);
}

void PlayerScript::on_collision(GameObject& other) {
  const std::string& tag = other.tag();
  const bool walker = tag == "population";
  if (!walker && tag != "population1") return;
  // The pedestrian falls over: no more walking or animating, and physics takes the body.
  if (walker)
    if (auto* follower = other.get<PathFollower>()) follower->set_enabled(false);
  if (auto* animator = other.get_in_children<Animator>()) animator->set_enabled(false);
  if (auto* body = other.get<RigidBody>()) {
    body->freeze_rotation = false;
    body->use_gravity = true;
    if (!walker) body->kinematic = false;
  }
}

}  // namespace cb
