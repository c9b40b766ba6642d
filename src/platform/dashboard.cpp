/*
 * Passes the two buttons on to the game's hooks, skipping a hook or first sprite that is not set.
 */
#include "platform/dashboard.h"

#include "platform/object.h"
#include "platform/vehicle_hooks.h"

namespace cb {

void Dashboard::neutral() {
  if (!spritess.empty() && spritess[0]) spritess[0]->set_active(false);
  if (VehicleHooks::neutral_pressed) VehicleHooks::neutral_pressed();
}

void Dashboard::stop() {
  if (VehicleHooks::stop_pressed) VehicleHooks::stop_pressed();
}

}  // namespace cb
