#include "scenes/palette.h"

#include "platform/object.h"

namespace cb::scenes {

std::shared_ptr<Material> Palette::get(const std::string& name, const glm::vec4& colour) {
  auto& slot = materials_[name];
  if (!slot) {
    slot = std::make_shared<Material>();
    slot->name = name;
    slot->color = colour;
  }
  return slot;
}

MeshRenderer& add_mesh(GameObject& object, Shape shape, const glm::vec3& size, const glm::vec3& offset,
                       std::shared_ptr<Material> material) {
  auto& mesh = object.add<MeshRenderer>();
  mesh.shape = shape;
  mesh.size = size;
  mesh.offset = offset;
  mesh.shared_material = std::move(material);
  return mesh;
}

GameObject& mesh_child(GameObject& parent, std::string name, Shape shape, const glm::vec3& size,
                       const glm::vec3& offset, std::shared_ptr<Material> material, bool active) {
  GameObject& child = parent.add_child(std::move(name), active);
  add_mesh(child, shape, size, offset, std::move(material));
  return child;
}

}  // namespace cb::scenes
