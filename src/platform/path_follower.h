#pragma once
// Walking along a route: PathFollower moves its own object through an ordered list of world
// points at a steady speed while it is enabled, facing the way it goes. Path is the scene author's
// holder of such a list (a passenger's way to the bus door, a traffic car's lane).

#include "platform/component.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstddef>
#include <vector>

namespace cb {

/// An ordered list of world points.
class Path : public Component {
 public:
  std::vector<glm::vec3> points;  ///< world positions, in walking order
  /// Replaces the points with the world positions of this object's children, in child order.
  void take_points_from_children();
};

class PathFollower : public Behaviour {
 public:
  float speed = 1.5f;  ///< m/s along the path
  bool loop = false;   ///< after the last point, head for the first again

  /// Follows `points` from the first one on (walking there from wherever the object is).
  void set_path(std::vector<glm::vec3> points);
  void set_path(const Path& path) { set_path(path.points); }
  /// As set_path, copied into the storage the path has already: for a path set anew each frame.
  void copy_path(const std::vector<glm::vec3>& points);
  const std::vector<glm::vec3>& path() const { return points_; }
  /// Index of the point the object is heading for.
  std::size_t target_index() const { return next_; }
  /// True once the last point of a non-looping path is reached, or with no path at all.
  bool finished() const { return next_ >= points_.size(); }

  /// Moves the object by speed × the frame's game time (nothing while disabled or inactive).
  void on_update() override;
  /// Moves the object by `distance` metres along the path now (only while live); the frame
  /// update uses this.
  void advance(float distance);

 private:
  /// The upright heading along `direction`; false (and `heading` kept) when it has no ground part.
  static bool facing(const glm::vec3& direction, glm::quat& heading);

  std::vector<glm::vec3> points_;
  std::size_t next_ = 0;
};

}  // namespace cb
