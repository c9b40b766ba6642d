/*
 * Compares the followed vehicle's bump count with the one last seen and shakes the camera when it
 * has changed.
 */
#include "scenes/bump_shake.h"

#include "platform/object.h"
#include "platform/vehicle_camera.h"
#include "platform/vehicle_controller.h"

namespace cb::scenes {

void BumpShake::on_update() {
  GameObject* target = camera ? camera->target() : nullptr;
  const VehicleController* vehicle = target ? target->get<VehicleController>() : nullptr;
  if (!vehicle) return;
  if (vehicle != bus_) {
    // Bumps from before the switch count as seen, so changing buses causes no shake.
    bus_ = vehicle;
    seen_ = vehicle->bumps();
    return;
  }
  if (vehicle->bumps() == seen_) return;
  seen_ = vehicle->bumps();
  camera->shake(vehicle->last_bump());
}

}  // namespace cb::scenes
