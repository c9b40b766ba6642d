/*
 * Rolls and steers a wheel by rebuilding its local rotation each update from the vehicle's speed
 * and steering.
 */
#include "scenes/wheel_spin.h"

#include "platform/engine.h"
#include "platform/object.h"
#include "platform/vehicle_controller.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <numbers>

namespace cb {

void WheelSpin::on_update() {
  if (!vehicle) return;
  const float dt = static_cast<float>(engine().time().delta);
  constexpr float kTurn = 2.0f * std::numbers::pi_v<float>;
  // Wrapped to one turn so the angle stays small; speed 9 over 0.1 at radius 0.45 adds 2 radians.
  roll_ = std::fmod(roll_ + vehicle->forward_speed() * dt / radius, kTurn);
  const float steer = steers ? glm::radians(full_lock_degrees) * vehicle->steering() : 0.0f;
  // Roll applies first, then steer, so the axle swings with the steering.
  object().set_local_rotation(glm::angleAxis(steer, glm::vec3(0.0f, 1.0f, 0.0f)) *
                              glm::angleAxis(roll_, glm::vec3(1.0f, 0.0f, 0.0f)));
}

}  // namespace cb
