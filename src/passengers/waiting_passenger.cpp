#include "passengers/waiting_passenger.h"

#include "menu/main_menu.h"
#include "platform/scene_refs.h"
#include "platform/animator.h"
#include "platform/object.h"
#include "platform/path_follower.h"

namespace cb {

void WaitingPassenger::on_start() {
  if (Character)
    if (auto* animator = Character->get_in_children<Animator>()) Char = animator;
  const auto* path = scene_refs::entry_of(BuswaypointsHolder, MainMenu::carNumber);
  if (VM && path) VM->set_path(*path);
}

void WaitingPassenger::on_update() {
  // Nothing stops a passenger once it walks: it keeps going after Move is cleared.
  if (!*handshake_.Move) return;
  if (auto* follower = object().get<PathFollower>()) follower->set_enabled(true);
  if (Char) Char->set_bool("walk", true);
}

}  // namespace cb
