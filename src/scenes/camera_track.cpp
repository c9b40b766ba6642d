#include "scenes/camera_track.h"

#include "platform/animator.h"
#include "platform/engine.h"
#include "platform/object.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace cb::scenes {

namespace {

// A point `fraction` of the way along `points`, by index (the points are spaced evenly in time).
glm::vec3 along(const std::vector<glm::vec3>& points, double fraction) {
  if (points.empty()) return glm::vec3(0.0f);
  if (points.size() == 1) return points.front();
  const double f = std::clamp(fraction, 0.0, 1.0) * static_cast<double>(points.size() - 1);
  const auto i = std::min(static_cast<std::size_t>(f), points.size() - 2);
  const float t = static_cast<float>(f - static_cast<double>(i));
  // Smooth in and out at every key, so the camera eases rather than jerks.
  const float s = t * t * (3.0f - 2.0f * t);
  return glm::mix(points[i], points[i + 1], s);
}

}  // namespace

void CameraTrack::on_enabled() {
  elapsed_ = 0.0;
  pose(0.0);
}

void CameraTrack::on_update() {
  if (animator && !animator->enabled()) return;
  if (elapsed_ >= seconds) return;
  elapsed_ = std::min(seconds, elapsed_ + engine().time().unscaled_delta);
  pose(seconds > 0.0 ? elapsed_ / seconds : 1.0);
}

void CameraTrack::pose(double fraction) {
  if (!camera || eyes.empty()) return;
  const glm::vec3 eye = along(eyes, fraction);
  const glm::vec3 target = targets.empty() ? eye + glm::vec3(0.0f, 0.0f, 1.0f) : along(targets, fraction);
  camera->set_position(eye);
  glm::vec3 look = target - eye;
  if (glm::length(look) < 1e-3f) look = {0.0f, 0.0f, 1.0f};
  camera->set_rotation(glm::quatLookAtLH(glm::normalize(look), glm::vec3(0.0f, 1.0f, 0.0f)));
}

}  // namespace cb::scenes
