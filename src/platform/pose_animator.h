#pragma once
// Moves its object between authored poses as the flags of an Animator ask: a small state machine
// of named poses and ordered transitions (from pose, flag, to pose). While in a pose, the first of
// its transitions whose flag is true starts an eased blend to the new pose over blend_seconds of
// real time, so a camera glides even while the game is paused.

#include "platform/component.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <string>
#include <vector>

namespace cb {

class Animator;

class PoseAnimator : public Behaviour {
 public:
  struct Pose {
    std::string name;
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  };
  struct Transition {
    std::string from;
    std::string flag;
    std::string to;
  };

  Animator* animator = nullptr;         ///< whose flags drive the transitions
  std::vector<Pose> poses;              ///< the first is where the object starts
  std::vector<Transition> transitions;  ///< tried in order
  float blend_seconds = 0.6f;

  void on_start() override;
  void on_update() override;

  /// The pose the object is in or blending to.
  const std::string& state() const { return state_; }
  bool blending() const { return blend_ < 1.0f; }
  /// Puts the object in pose `name` at once (an unknown name changes nothing).
  void snap_to(const std::string& name);

 private:
  const Pose* find(const std::string& name) const;
  void apply();

  std::string state_;
  glm::vec3 from_position_{0.0f};
  glm::quat from_rotation_{1.0f, 0.0f, 0.0f, 0.0f};
  float blend_ = 1.0f;
};

}  // namespace cb
