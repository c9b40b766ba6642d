#include "scenes/figure_gait.h"

#include "platform/animator.h"
#include "platform/engine.h"
#include "platform/object.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace cb {

const Animator* FigureGait::animator() {
  if (animator_version_ != GameObject::tree_version()) {
    animator_ = object().get<Animator>();
    animator_version_ = GameObject::tree_version();
  }
  return animator_;
}

void FigureGait::on_update() {
  const float dt = static_cast<float>(engine().time().delta);
  // Where the figure stands in its root's frame: a conductor riding in the bus does not walk.
  const GameObject* root = &object();
  while (root->parent()) root = root->parent();
  const glm::vec3 at = glm::vec3(root->inverse_world_matrix() * glm::vec4(object().position(), 1.0f));
  glm::vec3 step = seen_ ? at - last_ : glm::vec3(0.0f);
  last_ = at;
  seen_ = true;
  step.y = 0.0f;
  const Animator* animator = this->animator();
  // Moving faster than a shuffle, or told to walk: the legs swing, else they ease to rest.
  const bool walking = (dt > 0.0f && glm::length(step) / dt > 0.3f) ||
                       (animator && animator->get_bool("walk"));
  amount_ = std::clamp(amount_ + (walking ? dt : -dt) * 4.0f, 0.0f, 1.0f);
  constexpr float kTurn = 2.0f * std::numbers::pi_v<float>;
  if (amount_ > 0.0f) phase_ = std::fmod(phase_ + dt * stride_hz * kTurn / 2.0f, kTurn);
  swing_ = std::sin(phase_) * amount_;
  const float a = glm::radians(swing_degrees) * swing_;
  const glm::vec3 x{1.0f, 0.0f, 0.0f};
  for (int i = 0; i < 2; ++i) {
    const float s = i == 0 ? 1.0f : -1.0f;
    if (legs[static_cast<std::size_t>(i)]) legs[static_cast<std::size_t>(i)]->set_local_rotation(glm::angleAxis(s * a, x));
    if (arms[static_cast<std::size_t>(i)]) arms[static_cast<std::size_t>(i)]->set_local_rotation(glm::angleAxis(-s * a * 0.8f, x));
  }
}

}  // namespace cb
