#include "passengers/stop_conductor.h"

#include "platform/scene_refs.h"
#include "platform/animator.h"
#include "platform/object.h"
#include "platform/path_follower.h"

namespace cb {

using scene_refs::set_active;

namespace {

Animator* animator_of(GameObject* figure) {
  return figure ? figure->get_in_children<Animator>() : nullptr;
}

// Starts or stops a walker: its path follower and its "walk"/"idle" animator flags.
void set_walking(GameObject* walker, Animator* animator, bool walking) {
  if (walker)
    if (auto* follower = walker->get<PathFollower>()) follower->set_enabled(walking);
  if (!animator) return;
  // The order of the two flags matters to the animation graph: the old state goes first.
  animator->set_bool(walking ? "idle" : "walk", false);
  animator->set_bool(walking ? "walk" : "idle", true);
}

}  // namespace

void StopConductor::on_start() {
  Char = animator_of(BusConductor);
  Char1 = animator_of(BusConductordrop);
}

void StopConductor::on_update() {
  if (*handshake_.ConductorMove) start_walking();
  if (*handshake_.ConductorStop) stop_walking();
}

void StopConductor::start_walking() {
  GameObject* walker = BusConductor;
  Animator* animator = Char;
  if (*handshake_.complete) {
    set_active(BusConductor, false);
    set_active(BusConductordrop, true);
    walker = BusConductordrop;
    animator = Char1;
  }
  set_walking(walker, animator, true);
  *handshake_.ConductorMove = false;
}

void StopConductor::stop_walking() {
  set_active(Conductordummy, true);
  *handshake_.Move = true;
  // Decided once: CompleteCall clears `complete` on the way.
  if (*handshake_.complete) {
    if (StopController* stop = handshake_.running ? handshake_.running() : nullptr) stop->CompleteCall();
    set_walking(BusConductordrop, Char1, false);
    set_active(BusConductordrop, false);
  } else {
    set_walking(BusConductor, Char, false);
    set_active(BusConductor, false);
    if (BusConductor && ConductorPos) {
      BusConductor->set_position(ConductorPos->position());
      BusConductor->set_rotation(ConductorPos->rotation());
    }
  }
  *handshake_.ConductorStop = false;
}

void StopConductor::Conductorchange() {
  set_active(Conductordummy, false);
  set_active(BusConductor, true);
}

}  // namespace cb
