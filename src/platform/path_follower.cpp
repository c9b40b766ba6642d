#include "platform/path_follower.h"

#include "platform/engine.h"
#include "platform/object.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace cb {

void Path::take_points_from_children() {
  points.clear();
  for (const auto& c : object().children()) points.push_back(c->position());
}

void PathFollower::set_path(std::vector<glm::vec3> points) {
  points_ = std::move(points);
  next_ = 0;
}

void PathFollower::copy_path(const std::vector<glm::vec3>& points) {
  points_.assign(points.begin(), points.end());
  next_ = 0;
}

void PathFollower::on_update() {
  // The position is set directly, rigid body or not: physics does not move a kinematic body, and
  // an enabled follower overrides a dynamic one (the game disables it before a pedestrian falls).
  advance(speed * static_cast<float>(engine().time().delta));
}

void PathFollower::advance(float distance) {
  if (!live() || finished() || !(distance > 0.0f)) return;
  // A looping path can only spend as many laps' worth of points as it has in one call; this also
  // ends the loop when every point sits on the same spot.
  std::size_t budget = points_.size() * 2 + 1;
  glm::vec3 at = object().position();
  // The last heading taken on the way wins; the object is placed once, at the end.
  glm::quat heading{1.0f, 0.0f, 0.0f, 0.0f};
  bool turned = false;
  while (distance > 0.0f && !finished() && budget-- > 0) {
    const glm::vec3 to = points_[next_] - at;
    const float gap = glm::length(to);
    if (gap > distance) {
      at += to * (distance / gap);
      turned = facing(to, heading) || turned;
      break;
    }
    at = points_[next_];
    distance -= gap;
    if (gap > 1e-6f) turned = facing(to, heading) || turned;
    ++next_;
    if (next_ >= points_.size() && loop) next_ = 0;
  }
  if (turned)
    object().set_pose(at, heading);
  else
    object().set_position(at);
}

bool PathFollower::facing(const glm::vec3& direction, glm::quat& heading) {
  // Upright: only the heading follows the path, so a walker on a slope does not lean.
  const glm::vec3 flat{direction.x, 0.0f, direction.z};
  if (glm::length(flat) < 1e-6f) return false;
  heading = glm::angleAxis(std::atan2(flat.x, flat.z), glm::vec3(0.0f, 1.0f, 0.0f));
  return true;
}

}  // namespace cb
