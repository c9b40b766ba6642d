#include "level/game_vehicle_hooks.h"

#include "level/level_controller.h"
#include "level/running_level.h"
#include "menu/main_menu.h"
#include "platform/object.h"
#include "platform/physics.h"
#include "platform/vehicle_hooks.h"
#include "state/game_facts.h"

namespace cb {

namespace {

LevelController* running_controller() { return running_level::controller(); }

// The chase and top views show the cabin overlay, the hood and wheel views hide it, the fixed and
// cinematic views leave it as it is.
void camera_view_changed(CameraView view) {
  LevelController* game = running_controller();
  GameObject* overlay = game ? game->cabin_overlay() : nullptr;
  if (!overlay) return;
  switch (view) {
    case CameraView::Chase:
    case CameraView::Top: overlay->set_active(true); break;
    case CameraView::Hood:
    case CameraView::Wheel: overlay->set_active(false); break;
    case CameraView::Fixed:
    case CameraView::Cinematic: break;
  }
}

void neutral_pressed() {
  if (LevelController* game = running_controller())
    if (RigidBody* body = game->selected_body()) body->drag = facts::kDrivingDrag;
}

void stop_pressed() {
  if (LevelController* game = running_controller())
    if (RigidBody* body = game->selected_body()) body->kinematic = true;
}

}  // namespace

void install_vehicle_hooks() {
  VehicleHooks::engine_sound_allowed = running_level::engine_sound_on;
  VehicleHooks::speed_doubled = running_level::speed_doubled;
  VehicleHooks::camera_view_changed = camera_view_changed;
  VehicleHooks::neutral_pressed = neutral_pressed;
  VehicleHooks::stop_pressed = stop_pressed;
}

}  // namespace cb
