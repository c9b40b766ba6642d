#include "level/brake_lamps.h"

#include "platform/engine.h"
#include "platform/object.h"
#include "platform/physics.h"
#include "platform/vehicle_controller.h"
#include "state/game_facts.h"

namespace cb {

namespace {
// Rolling back faster than this (m/s) under the brake pedal, the bus is reversing.
constexpr float kReversing = 0.3f;
}  // namespace

bool BrakeLamps::braking() const {
  if (!vehicle) return false;
  const DrivingInput& in = vehicle->player_input ? engine().input() : vehicle->input;
  if (in.handbrake) return true;
  if (in.brake > 0.0f && vehicle->forward_speed() > -kReversing) return true;
  const RigidBody* body = vehicle->object().get<RigidBody>();
  return body && body->drag >= facts::kBrakingDrag;
}

void BrakeLamps::on_update() {
  if (lights) lights->set_active(braking());
}

}  // namespace cb
