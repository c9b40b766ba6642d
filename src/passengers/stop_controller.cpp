#include "passengers/stop_controller.h"

#include "level/level_controller.h"
#include "platform/animator.h"
#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/object.h"
#include "platform/path_follower.h"
#include "platform/physics.h"
#include "platform/scene_refs.h"
#include "platform/vehicle_controller.h"
#include "state/coins.h"
#include "state/game_facts.h"
#include "state/money_facts.h"
#include "state/saved_keys.h"

#include <array>
#include <string>

namespace cb {

using scene_refs::entry;
using scene_refs::set_active;

namespace {

constexpr int kBusCount = facts::kBusCount;
constexpr float kParkedDrag = facts::kHoldingDrag;
constexpr float kDrivingDrag = facts::kDrivingDrag;
constexpr double kCompletionDelay = 5.9;  // game time from the conductor's stop to the screen

struct Limits {
  float max_speed;
  float torque;
};
// Highway limits per bus. Leaving a highway brings every bus back to 45 km/h, but only bus 0
// gets its town torque back; the others keep their highway torque.
constexpr std::array<Limits, kBusCount> kHighway{{{120, 1200}, {70, 800}, {120, 1200}, {120, 1200}}};
constexpr float kTownSpeed = 45.0f;

void play(SoundSource* s) {
  if (s) s->play();
}

}  // namespace

StopController::StopController(StopHandshake handshake) : handshake_(handshake) {
  register_routine("ConductorCall", &StopController::ConductorCall);
  register_call("CompleteEnd", &StopController::CompleteEnd);
}

VehicleController* StopController::bus_controller(int index) const {
  if (!game) return nullptr;
  GameObject* bus = entry(game->Bus, index);
  return bus ? bus->get<VehicleController>() : nullptr;
}

void StopController::set_drag(float drag) {
  if (auto* body = object().get<RigidBody>()) body->drag = drag;
}

void StopController::on_start() {
  engine().time().time_scale = 1.0;
  const int* target = scene_refs::entry_of(lvlCount, level_index());
  *handshake_.target = target ? *target : 0;
  stay1 = false;
  stay2 = false;
  arrived = false;
  boarded = false;
  finished = false;
  set_active(PickupFirst, false);
  // Every level start boards from zero: a count left over from a restarted level would end the
  // next boarding early, with passengers still walking.
  if (handshake_.seated) *handshake_.seated = 0;
  *handshake_.Move = false;
  *handshake_.ConductorMove = false;
  *handshake_.complete = false;
}

void StopController::on_update() {
  // One arrival per stop: backing out and pulling in again must not hold the bus a second time
  // with nobody left to board.
  if (stay1 && stay2 && !arrived) arrive();
}

void StopController::arrive() {
  arrived = true;
  set_active(PickupFirst, false);
  set_active(park_marker(), false);
  set_drag(kParkedDrag);
  set_active(DoorOpenBtn, true);
  set_active(pickcam, true);
  arrival_cameras();
  play(Takeseats);
  set_active(ControlerButtons, false);
  arrival_hud();
  // Standing still in the bay must not arrive again every frame.
  stay1 = false;
  stay2 = false;
}

void StopController::doorOpen() {
  set_active(charpick, true);
  set_active(DoorOpenBtn, false);
  set_active(door, true);
  set_active(doorclose, false);
  start_routine("ConductorCall");
}

Routine StopController::ConductorCall() {
  co_await wait_real{2.5};
  *handshake_.ConductorMove = true;
  co_await wait_real{3.0};
  *handshake_.ConductorStop = true;
}

void StopController::AfterCharSit() {
  set_active(pickcam, false);
  set_drag(kDrivingDrag);
  set_active(doorclose, true);
  set_active(door, false);
  conductor_back();
  set_active(ControlerButtons, true);
  departure_hud();
  play(Safejorney);
  *handshake_.Move = false;
  boarded = true;
}

void StopController::CompleteCall() {
  set_active(sitchar, false);
  // Every level drops off as many passengers as level 1 picks up (the first entry of lvlCount).
  const int count = lvlCount.empty() ? 0 : lvlCount.front();
  if (const CharSettingother* drop = scene_refs::entry_of(DropChar, level_index()))
    for (int i = 1; i <= count; ++i) set_active(entry(drop->LevelCharacters, i - 1), true);
  invoke("CompleteEnd", kCompletionDelay);
  *handshake_.complete = false;
}

void StopController::CompleteEnd() {
  if (LevelController* level = level_controller()) level->LevelComplete();
}

void StopController::highway_limits() {
  for (int i = 0; i < kBusCount; ++i) {
    if (VehicleController* v = bus_controller(i)) {
      v->max_speed = kHighway[static_cast<std::size_t>(i)].max_speed;
      v->engine_torque = kHighway[static_cast<std::size_t>(i)].torque;
    }
  }
}

void StopController::town_limits(float bus0_torque) {
  for (int i = 0; i < kBusCount; ++i) {
    if (VehicleController* v = bus_controller(i)) {
      v->max_speed = kTownSpeed;
      if (i == 0) v->engine_torque = bus0_torque;
    }
  }
}

void StopController::reach_finish(GameObject& volume) {
  if (boarded) {
    finish(volume);
    return;
  }
  // Too early: the finish stays for later, and the bay marker still stands at the stop.
  set_active(PickupFirst, true);
  route_back_to_stop();
}

void StopController::leave_finish() { set_active(PickupFirst, false); }

void StopController::finish(GameObject& volume) {
  finished = true;
  set_active(PickupFirst, false);
  *handshake_.complete = true;
  for (int i = 0; i < kBusCount; ++i)
    if (VehicleController* v = bus_controller(i)) v->engine_running = false;
  engines_stopped();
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
  KeyValueStore& store = engine().store();
  credit_coins(store, money::kFinishReward);
  finish_hud();
}

void StopController::on_collision(GameObject& other) {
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
