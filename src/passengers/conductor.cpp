#include "passengers/conductor.h"

#include "passengers/player_script.h"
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

void Conductor::reset_statics() { Instance = nullptr; }

void Conductor::on_created() { Instance = this; }

void Conductor::on_destroyed() {
  if (Instance == this) Instance = nullptr;
}

void Conductor::on_start() {
  Char = animator_of(BusConductor);
  Char1 = animator_of(BusConductordrop);
}

void Conductor::on_update() {
  if (PlayerScript::ConductorMove) start_walking();
  if (PlayerScript::ConductorStop) stop_walking();
}

void Conductor::start_walking() {
  GameObject* walker = BusConductor;
  Animator* animator = Char;
  if (PlayerScript::complete) {
    set_active(BusConductor, false);
    set_active(BusConductordrop, true);
    walker = BusConductordrop;
    animator = Char1;
  }
  set_walking(walker, animator, true);
  PlayerScript::ConductorMove = false;
}

void Conductor::stop_walking() {
  set_active(Conductordummy, true);
  PlayerScript::Move = true;
  // Decided once: CompleteCall clears `complete` on the way.
  if (PlayerScript::complete) {
    if (PlayerScript::Instance) PlayerScript::Instance->CompleteCall();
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
  PlayerScript::ConductorStop = false;
}

void Conductor::Conductorchange() {
  set_active(Conductordummy, false);
  set_active(BusConductor, true);
}

}  // namespace cb
