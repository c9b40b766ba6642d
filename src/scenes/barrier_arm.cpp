/*
 * Runs the arm through a cycle of Down, Rising, Up and Falling, one step per update, with raised_
 * as the fraction lifted. The lift animator's switch-on starts the cycle; a passed bus or the time
 * limit ends the Up state. The arm's rotation is set from raised_ after the state step.
 */
#include "scenes/barrier_arm.h"

#include "platform/animator.h"
#include "platform/engine.h"
#include "platform/object.h"
#include "platform/physics.h"
#include "platform/scene.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <numbers>

namespace cb {

const std::vector<GameObject*>& BarrierArm::players() {
  // The tag search is repeated only when the tree version has moved on, as this list is wanted on
  // each update while the arm is up.
  if (players_version_ != GameObject::tree_version()) {
    players_ = object().scene().find_with_tag("Player");
    players_version_ = GameObject::tree_version();
  }
  return players_;
}

bool BarrierArm::bus_is_past() {
  const glm::mat4 to_local = object().inverse_world_matrix();
  for (const GameObject* bus : players()) {
    if (!bus->active_in_hierarchy()) continue;
    const BoxCollider* box = bus->get<BoxCollider>();
    // Half the bus's length, taken as 6 m when it has no box collider.
    const float half = box ? box->size.z / 2.0f : 6.0f;
    const glm::vec3 p = glm::vec3(to_local * glm::vec4(bus->position(), 1.0f));
    // In the barrier's own frame, +z is past the arm. A 12 m bus clears the default 2 m once its
    // centre is beyond z = 8. The x limit ignores buses far to the side.
    if (p.z - half > clear_metres && std::abs(p.x) < 10.0f) return true;
  }
  return false;
}

void BarrierArm::on_update() {
  const float dt = static_cast<float>(engine().time().delta);
  const bool on = lift && lift->enabled();
  // Only the change from off to on counts, so an animator left on does not lift the arm again
  // after it drops.
  if (on && !was_on_ && state_ == State::Down) state_ = State::Rising;
  was_on_ = on;
  switch (state_) {
    case State::Down: break;
    case State::Rising:
      raised_ = std::min(1.0f, raised_ + dt / lift_seconds);
      if (raised_ >= 1.0f) {
        state_ = State::Up;
        up_for_ = 0.0f;
      }
      break;
    case State::Up:
      up_for_ += dt;
      if (bus_is_past() || up_for_ >= give_up_seconds) state_ = State::Falling;
      break;
    case State::Falling:
      raised_ = std::max(0.0f, raised_ - dt / lift_seconds);
      if (raised_ <= 0.0f) state_ = State::Down;
      break;
  }
  if (arm) {
    // Eased, so the arm starts and stops softly; up is a quarter turn.
    const float eased = raised_ * raised_ * (3.0f - 2.0f * raised_);
    // At raised_ 0.25 the eased value is 0.0625 * 2.5 = 0.156, about 14 degrees instead of 22.5.
    arm->set_local_rotation(glm::angleAxis(eased * std::numbers::pi_v<float> / 2.0f, glm::vec3(0.0f, 0.0f, -1.0f)));
  }
}

}  // namespace cb
