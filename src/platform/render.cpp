/*
 * Reads and edits a material's named properties and gives a mesh renderer its own material on
 * demand. Reading a property that was never set answers zero and adds no entry.
 */
#include "platform/render.h"

namespace cb {

glm::vec4 Material::get_color(std::string_view property) const {
  auto it = colors.find(property);
  return it == colors.end() ? glm::vec4(0.0f) : it->second;
}

void Material::set_color(std::string_view property, const glm::vec4& c) { colors[std::string(property)] = c; }

glm::vec2 Material::get_offset(std::string_view property) const {
  auto it = offsets.find(property);
  return it == offsets.end() ? glm::vec2(0.0f) : it->second;
}

void Material::set_offset(std::string_view property, const glm::vec2& o) { offsets[std::string(property)] = o; }

void Material::disable_keyword(std::string_view k) {
  auto it = keywords.find(k);
  if (it != keywords.end()) keywords.erase(it);
}

Material& MeshRenderer::material() {
  if (!owns_instance_) {
    // The copy is made before the pointer is replaced, so other holders of the old material keep
    // it unchanged; without one, a default material is made.
    shared_material = std::make_shared<Material>(shared_material ? *shared_material : Material{});
    shared_material->name += " (Instance)";
    owns_instance_ = true;
  }
  return *shared_material;
}

}  // namespace cb
