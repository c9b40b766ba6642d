#include "level/game_vehicle_hooks.h"

#include "level/gameplay.h"
#include "level/running_level.h"
#include "menu/main_menu.h"
#include "platform/object.h"
#include "platform/physics.h"
#include "platform/vehicle_hooks.h"

namespace cb {

namespace {

// The running level controller. Only mode one has one so far; in mode two the hooks stay neutral
// until its controller joins running_level.
Gameplay* running_controller() { return running_level::mode_one_controller(); }

bool engine_started() { return Gameplay::EngineSoundOn; }

bool speed_doubled() { return MainMenu::mode == 0 && Gameplay::Speed_2X == 1; }

// The chase and top views show the cabin overlay, the hood and wheel views hide it, the fixed and
// cinematic views leave it as it is.
void camera_view_changed(CameraView view) {
  Gameplay* game = running_controller();
  if (!game || !game->interior) return;
  switch (view) {
    case CameraView::Chase:
    case CameraView::Top: game->interior->set_active(true); break;
    case CameraView::Hood:
    case CameraView::Wheel: game->interior->set_active(false); break;
    case CameraView::Fixed:
    case CameraView::Cinematic: break;
  }
}

void neutral_pressed() {
  if (Gameplay* game = running_controller())
    if (RigidBody* body = game->selected_body()) body->drag = 0.01f;
}

void stop_pressed() {
  if (Gameplay* game = running_controller())
    if (RigidBody* body = game->selected_body()) body->kinematic = true;
}

}  // namespace

void install_vehicle_hooks() {
  VehicleHooks::engine_sound_allowed = engine_started;
  VehicleHooks::speed_doubled = speed_doubled;
  VehicleHooks::camera_view_changed = camera_view_changed;
  VehicleHooks::neutral_pressed = neutral_pressed;
  VehicleHooks::stop_pressed = stop_pressed;
}

}  // namespace cb
