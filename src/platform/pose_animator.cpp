/*
 * Each update takes at most one transition out of the current pose, advances the blend fraction
 * and writes the object's local transform. snap_to() skips the blend by setting the fraction to 1.
 * apply() does the writing for both, so an unknown or empty state leaves the object alone.
 */
#include "platform/pose_animator.h"

#include "platform/animator.h"
#include "platform/engine.h"
#include "platform/object.h"

#include <algorithm>

namespace cb {

const PoseAnimator::Pose* PoseAnimator::find(const std::string& name) const {
  for (const Pose& p : poses)
    if (p.name == name) return &p;
  return nullptr;
}

void PoseAnimator::snap_to(const std::string& name) {
  if (!find(name)) return;
  state_ = name;
  blend_ = 1.0f;
  apply();
}

void PoseAnimator::on_start() {
  if (!poses.empty() && state_.empty()) snap_to(poses.front().name);
}

void PoseAnimator::on_update() {
  if (animator) {
    for (const Transition& t : transitions) {
      if (t.from != state_ || !animator->get_bool(t.flag) || !find(t.to)) continue;
      // Blending from where the object is now, not from the old pose, lets a transition taken
      // mid-blend continue without a jump.
      from_position_ = object().local_position();
      from_rotation_ = object().local_rotation();
      state_ = t.to;
      blend_ = blend_seconds > 0.0f ? 0.0f : 1.0f;
      break;
    }
  }
  if (blend_ < 1.0f) blend_ = std::min(1.0f, blend_ + static_cast<float>(engine().time().unscaled_delta) / blend_seconds);
  apply();
}

void PoseAnimator::apply() {
  const Pose* target = find(state_);
  if (!target) return;
  if (blend_ >= 1.0f) {
    object().set_local_position(target->position);
    object().set_local_rotation(target->rotation);
    return;
  }
  // A quarter of the way through, 0.0625 * 2.5 gives about 0.156.
  const float t = blend_ * blend_ * (3.0f - 2.0f * blend_);  // ease in and out
  object().set_local_position(glm::mix(from_position_, target->position, t));
  object().set_local_rotation(glm::slerp(from_rotation_, target->rotation, t));
}

}  // namespace cb
