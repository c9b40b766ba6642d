#pragma once
// Shared flat-colour materials and a one-line way to hang a primitive on an object, so the
// window front end has something to draw for every road, building, bus and figure.

#include "platform/render.h"

#include <glm/glm.hpp>

#include <map>
#include <memory>
#include <string>

namespace cb {
class GameObject;
}

namespace cb::scenes {

class Palette {
 public:
  /// The material called `name`, made with `colour` the first time it is asked for.
  std::shared_ptr<Material> get(const std::string& name, const glm::vec4& colour);

 private:
  std::map<std::string, std::shared_ptr<Material>> materials_;
};

/// Adds a primitive of `size` at `offset` (object frame) with a shared material.
MeshRenderer& add_mesh(GameObject& object, Shape shape, const glm::vec3& size, const glm::vec3& offset,
                       std::shared_ptr<Material> material);

/// A child holding one primitive.
GameObject& mesh_child(GameObject& parent, std::string name, Shape shape, const glm::vec3& size,
                       const glm::vec3& offset, std::shared_ptr<Material> material, bool active = true);

}  // namespace cb::scenes
