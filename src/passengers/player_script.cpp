/*
 * Feeds the shared stop sequence with mode one's data and reacts when the bus touches tagged
 * volumes. The constructor gives StopController pointers to this class's static flags, so the
 * conductor and the passengers work on the same variables. Trigger events start inherited steps
 * such as reach_finish and leave_finish, while the overridden hooks supply the level's marker,
 * cameras and minimap. The conductor is reached through its Instance, which is null until one has
 * been created.
 */
#include "passengers/player_script.h"

#include "level/gameplay.h"
#include "menu/main_menu.h"
#include "passengers/conductor.h"
#include "passengers/sit_char.h"
#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/object.h"
#include "platform/physics.h"
#include "platform/route_display.h"
#include "platform/scene_refs.h"

#include <string>

namespace cb {

using scene_refs::entry;
using scene_refs::first_child;
using scene_refs::set_active;

namespace {

// Passed to town_limits when the bus leaves a "maxSpeed" volume.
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

// Addresses rather than values, so each side sees what the other writes. The lambda reads Instance
// when it is called, so a handshake built before the bus exists still finds it later.
StopHandshake PlayerScript::stop_handshake() {
  return {&ConductorMove, &ConductorStop, &Move, &complete, &lvldummycount, &SitChar::Count,
          [] { return static_cast<StopController*>(Instance); }};
}

PlayerScript::PlayerScript() : StopController(stop_handshake()) {}

// Level numbers start at 1 and the per-level lists at 0: level 7 uses entry 6 of MapRoad and Park.
int PlayerScript::level_index() const { return MainMenu::LevelNumber - 1; }

GameObject* PlayerScript::park_marker() const { return entry(Park, level_index()); }

LevelController* PlayerScript::level_controller() const { return Gameplay::Instance; }

void PlayerScript::conductor_back() {
  if (Conductor::Instance) Conductor::Instance->Conductorchange();
}

void PlayerScript::on_created() { Instance = this; }

void PlayerScript::on_destroyed() {
  if (Instance == this) Instance = nullptr;
}

void PlayerScript::on_start() {
  StopController::on_start();
  set_active(entry(MapRoad, level_index()), true);
}

// The pick-up camera shows the same precipitation as the driving camera.
void PlayerScript::arrival_cameras() {
  GameObject* weather = first_child(myCamera);
  // Only weather showing at this moment is copied. The effect sits one level deeper under pickcam
  // than under myCamera.
  if (weather && weather->active_in_hierarchy()) set_active(first_child(first_child(pickcam)), true);
}

void PlayerScript::arrival_hud() { set_active(Map, false); }

void PlayerScript::departure_hud() {
  set_active(Map, true);
  GameObject* road = entry(MapRoad, level_index());
  if (has_second_leg(MainMenu::LevelNumber)) {
    // The second leg is a child of the road object, so the road has to stay active and only its
    // RouteDisplay goes off. Level 7 takes this branch; level 2 just shows its whole route again.
    set_active(first_child(road), true);
    if (road)
      if (auto* route = road->get<RouteDisplay>()) route->set_enabled(false);
  } else {
    set_active(road, true);
  }
}

void PlayerScript::finish_hud() {
  set_active(entry(MapRoad, level_index()), false);
  set_active(Map, false);
}

// The first leg (or the whole route) leads to the bay.
void PlayerScript::route_back_to_stop() {
  GameObject* road = entry(MapRoad, level_index());
  set_active(road, true);
  // Reverses the switch-off that departure_hud does on levels with a second leg.
  if (road)
    if (auto* route = road->get<RouteDisplay>()) route->set_enabled(true);
}

void PlayerScript::on_trigger_enter(BoxCollider& other) {
  GameObject& volume = other.object();
  // Events of one physics step are dispatched after it: a volume switched off by an earlier
  // event of the same step (the finish, with a bus of several colliders) must not fire again.
  if (!volume.active_in_hierarchy()) return;
  // Held as a copy, so the later comparisons do not depend on the volume once the "arrows" branch
  // has destroyed it.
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
  if (tag == "Finish") reach_finish(volume);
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
  if (tag == "maxSpeed") town_limits(kTownTorqueBus0);
  if (tag == "p1") stay1 = false;
  if (tag == "p2") stay2 = false;
  if (tag == "Finish") leave_finish();
}

}  // namespace cb
