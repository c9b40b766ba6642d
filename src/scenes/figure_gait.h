#pragma once
// A walking person's limbs: legs and arms swing in step while the figure moves (in the frame of
// what carries it, so a rider does not walk) or its animator says "walk", and rest when it stands.

#include "platform/component.h"

#include <glm/glm.hpp>

#include <array>
#include <cstdint>

namespace cb {

class Animator;
class GameObject;

class FigureGait : public Behaviour {
 public:
  std::array<GameObject*, 2> legs{};  ///< left, right: pivots at the hips
  std::array<GameObject*, 2> arms{};  ///< left, right: pivots at the shoulders
  float stride_hz = 1.8f;             ///< steps of one leg per second
  float swing_degrees = 28.0f;

  void on_update() override;
  /// The current swing, -1..1 (0 at rest).
  float swing() const { return swing_; }

 private:
  const Animator* animator();

  const Animator* animator_ = nullptr;
  std::uint64_t animator_version_ = 0;  // object trees' version the animator was found at
  float phase_ = 0.0f;
  float swing_ = 0.0f;
  float amount_ = 0.0f;
  glm::vec3 last_{0.0f};
  bool seen_ = false;
};

}  // namespace cb
