/*
 * Runs mode two's part of the stop sequence on the player's bus, driven by the tags of the trigger
 * volumes the bus enters and leaves. Depending on the tag it changes speed limits, sets a flag,
 * shows scenery, handles the finish, fails the level or starts one of two camera sequences. A
 * camera sequence holds the bus by its drag and hides the controls, then plays as a routine on
 * real-time waits whose last steps undo both. The static flags are shared with the conductor and
 * the passengers through the handshake.
 */
#include "passengers/player_script_mode2.h"

#include "level/mode_two.h"
#include "menu/main_menu.h"
#include "passengers/conductor_m2.h"
#include "passengers/sit_char1.h"
#include "platform/animator.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/physics.h"
#include "platform/scene_refs.h"
#include "state/game_facts.h"

#include <string>

namespace cb {

using scene_refs::entry;
using scene_refs::first_child;
using scene_refs::set_active;

namespace {

constexpr float kTownTorqueBus0 = 650.0f;
constexpr float kHeldDrag = facts::kHoldingDrag;  // the bus stands while a camera sequence plays
constexpr float kDrivingDrag = facts::kDrivingDrag;
constexpr int kAnimalsLevel = 3;   // the finish of this level stops the animal sounds

// The animator that moves the road block's camera: on child 2 of its rig.
Animator* block_camera_animator(GameObject* rig) {
  GameObject* mover = rig ? rig->child(2) : nullptr;
  return mover ? mover->get<Animator>() : nullptr;
}

}  // namespace

void PlayerScriptMode2::reset_statics() {
  Instance = nullptr;
  ConductorMove = false;
  ConductorStop = false;
  Move = false;
  complete = false;
  lvldummycountm2 = 0;
}

StopHandshake PlayerScriptMode2::stop_handshake() {
  // The flags go out as addresses, so their holders work on the same variables. Instance is read
  // inside the lambda at call time because the constructor builds this before on_created has set
  // it.
  return {&ConductorMove, &ConductorStop, &Move, &complete, &lvldummycountm2, &SitChar1::Countm2,
          [] { return static_cast<StopController*>(Instance); }};
}

PlayerScriptMode2::PlayerScriptMode2() : StopController(stop_handshake()) {
  register_routine("startcamanimation1", &PlayerScriptMode2::startcamanimation1);
  register_routine("startcamanimation", &PlayerScriptMode2::startcamanimation);
  register_routine("strtCamAniL2", &PlayerScriptMode2::strtCamAniL2);
}

int PlayerScriptMode2::level_index() const { return MainMenu::LevelNumberM2 - 1; }

GameObject* PlayerScriptMode2::park_marker() const { return entry(Parkm2, level_index()); }

LevelController* PlayerScriptMode2::level_controller() const { return Mode_Two::Instance; }

void PlayerScriptMode2::conductor_back() {
  if (ConductorM2::Instance) ConductorM2::Instance->Conductorchange();
}

void PlayerScriptMode2::engines_stopped() {
  // Compares the level number counted from 1, not level_index(), which is one lower.
  if (MainMenu::LevelNumberM2 == kAnimalsLevel) set_active(Animals_sounds, false);
}

void PlayerScriptMode2::on_created() { Instance = this; }

void PlayerScriptMode2::on_destroyed() {
  // A newer controller may already have taken Instance, and its pointer must survive the old one's
  // end.
  if (Instance == this) Instance = nullptr;
}

void PlayerScriptMode2::on_trigger_enter(BoxCollider& other) {
  GameObject& volume = other.object();
  // As in mode one: a volume switched off by an earlier event of the same step stays quiet.
  if (!volume.active_in_hierarchy()) return;
  const std::string tag = volume.tag();
  if (tag == "maxSpeed") highway_limits();
  if (tag == "p1") stay1 = true;
  if (tag == "p2") stay2 = true;
  if (tag == "start_snow") start_snow();
  if (tag == "ON_WATER") set_active(WATER, true);
  if (tag == "Finish") reach_finish(volume);
  if (tag == "m2L1SC") start_road_block(volume);
  if (tag == "m2L2SC") start_flight(volume);
  // The lower-case "water" volume ends the level, while "ON_WATER" only shows the water object for
  // as long as the bus is inside.
  if (tag == "water" && Mode_Two::Instance) Mode_Two::Instance->LevelFail();
  if (tag == "animals_sound") set_active(Animals_sounds, true);
}

void PlayerScriptMode2::on_trigger_exit(BoxCollider& other) {
  const std::string tag = other.object().tag();
  if (tag == "maxSpeed") town_limits(kTownTorqueBus0);
  if (tag == "p1") stay1 = false;
  if (tag == "p2") stay2 = false;
  if (tag == "ON_WATER") set_active(WATER, false);
  if (tag == "Finish") leave_finish();
}

void PlayerScriptMode2::start_snow() {
  set_active(first_child(myCamera), true);
  set_active(first_child(first_child(pickcam)), true);
  debug_log("snow start ");
}

// --- the level-one road block ---

void PlayerScriptMode2::SkipSequence() {
  // The routine is hurried, not stopped, because its last steps release the bus and bring the
  // controls back. skipping_ stays set until end_sequence, so a second call does nothing.
  if (sequence_ == Sequence::None || skipping_) return;
  skipping_ = true;
  engine().scheduler().hurry_owner(this);
}

void PlayerScriptMode2::end_sequence() {
  sequence_ = Sequence::None;
  skipping_ = false;
}

void PlayerScriptMode2::start_road_block(GameObject& volume) {
  sequence_ = Sequence::RoadBlock;
  skipping_ = false;
  set_active(Opps, true);
  start_routine("startcamanimation1");
  set_drag(kHeldDrag);
  set_active(ControlerButtons, false);
  // The volume goes off so that driving through it again cannot start the sequence twice.
  volume.set_active(false);
}

Routine PlayerScriptMode2::startcamanimation1() {
  co_await wait_real{step_wait(0.8)};
  set_active(Opps, false);
  GameObject* rig = entry(m2startcaml, 0);
  if (rig) {
    set_active(rig->child(0), true);
    set_active(rig->child(1), false);
  }
  // sequence_ stays RoadBlock over this hand-over, so SkipSequence still accepts a call during the
  // second routine.
  start_routine("startcamanimation");
}

Routine PlayerScriptMode2::startcamanimation() {
  GameObject* rig = entry(m2startcaml, 0);
  // The waits ask for 2, 10 and 4 s; with the 0.8 s of the first routine that is 16.8 s when
  // nothing is skipped. Being real time, they run on at time scale 0.
  co_await wait_real{step_wait(2.0)};
  if (Animator* a = block_camera_animator(rig)) a->set_enabled(true);
  co_await wait_real{step_wait(10.0)};
  set_active(entry(roadblock_noti, 0), true);
  co_await wait_real{step_wait(4.0)};
  set_active(entry(roadblock_noti, 0), false);
  if (Animator* a = block_camera_animator(rig)) a->set_enabled(false);
  if (rig) set_active(rig->child(0), false);
  set_drag(kDrivingDrag);
  set_active(ControlerButtons, true);
  set_active(rightarrow, true);
  end_sequence();
}

// --- the level-two flight ---

void PlayerScriptMode2::start_flight(GameObject& volume) {
  sequence_ = Sequence::Flight;
  skipping_ = false;
  start_routine("strtCamAniL2");
  set_drag(kHeldDrag);
  set_active(ControlerButtons, false);
  volume.set_active(false);
}

Routine PlayerScriptMode2::strtCamAniL2() {
  co_await wait_real{step_wait(2.0)};
  // Unskipped, this camera object is shown for the last 22 of the 24 s the bus is held.
  set_active(entry(m2startcaml, 1), true);
  co_await wait_real{step_wait(22.0)};
  set_active(entry(m2startcaml, 1), false);
  set_drag(kDrivingDrag);
  set_active(ControlerButtons, true);
  end_sequence();
}

}  // namespace cb
