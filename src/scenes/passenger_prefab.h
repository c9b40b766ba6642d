#pragma once
// People on foot: passengers waiting at a stop, passengers leaving the bus at the finish, and
// pedestrians on the pavement that the bus can knock over.

#include "scenes/bus_relative_path.h"
#include "scenes/level_layout.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace cb {
class GameObject;
}

namespace cb::scenes {

class Palette;

/// Size of a person's collider, standing on its object's origin.
inline constexpr glm::vec3 kPersonSize{0.5f, 1.7f, 0.5f};

/// A passenger named `name` standing at `position` facing `heading`, who walks to the selected
/// bus once released: `paths` holds one world path per bus (for the bus parked on the stop line),
/// `legs` the same walks in each bus's frame so they fit where the bus really stands.
GameObject& add_waiting_passenger(GameObject& parent, const std::string& name, const glm::vec3& position,
                                  float heading, std::vector<std::vector<glm::vec3>> paths,
                                  std::vector<BusRelativePath::Leg> legs, Palette& palette,
                                  LayoutMode mode = LayoutMode::One);

/// A passenger who appears at the finish (inactive until then) and walks `path` into the
/// drop-off zone, where it vanishes.
GameObject& add_leaving_passenger(GameObject& parent, const std::string& name, const glm::vec3& position,
                                  std::vector<glm::vec3> path, Palette& palette);

/// A pedestrian: walking to and fro between `a` and `b` (tag "population"), or standing at `a`
/// (tag "population1").
GameObject& add_pedestrian(GameObject& parent, const std::string& name, const glm::vec3& a, const glm::vec3& b,
                           bool walking, Palette& palette);

}  // namespace cb::scenes
