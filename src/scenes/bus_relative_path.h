#pragma once
// A walk that ends in or by a bus. The path follower takes world points, but a bus moves: until
// the walker sets off, this keeps its follower's path on the bus where it stands now, so the walk
// fits wherever the bus was parked. Once the follower is enabled the path is left alone.

#include "platform/component.h"

#include <glm/glm.hpp>

#include <vector>

namespace cb {

class GameObject;

namespace scenes {

class BusRelativePath : public Behaviour {
 public:
  /// A walk given in one bus's frame.
  struct Leg {
    GameObject* bus = nullptr;
    std::vector<glm::vec3> points;
  };
  /// One leg per bus, index = the selected bus number; or a single leg for a walker of one bus.
  std::vector<Leg> legs;

  /// The walk of the leg in use, in world coordinates as the bus stands now.
  std::vector<glm::vec3> world_path() const;

  void on_update() override;

 private:
  void world_path_into(std::vector<glm::vec3>& out) const;
  std::vector<glm::vec3> path_;  // kept, so a path set each frame reuses its storage
};

}  // namespace scenes
}  // namespace cb
