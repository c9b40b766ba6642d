/*
 * Keeps one table of starting colours and hands out materials by name, so that meshes built at
 * different times share them. A role is turned into its table row, and its name then goes through
 * the same map as free-form names. The map and the meshes hold the same material object:
 * recolouring it shows on meshes already built, while swapping the map entry reaches only later
 * requests.
 */
#include "scenes/palette.h"

#include "platform/object.h"

#include <array>

namespace cb::scenes {

namespace {

// Soft, slightly warm colours of a toy town in good weather.
constexpr std::array<RoleColour, kRoleCount> kRoles{{
    {"asphalt", {0.30f, 0.31f, 0.33f, 1.0f}},
    {"lane white", {0.95f, 0.95f, 0.92f, 1.0f}},
    {"kerb grey", {0.66f, 0.66f, 0.64f, 1.0f}},
    {"pavement", {0.78f, 0.76f, 0.72f, 1.0f}},
    {"grass", {0.38f, 0.62f, 0.30f, 1.0f}},
    {"water", {0.15f, 0.35f, 0.65f, 1.0f}},
    {"sand", {0.90f, 0.82f, 0.60f, 1.0f}},
    {"brick", {0.68f, 0.36f, 0.28f, 1.0f}},
    {"plaster", {0.92f, 0.88f, 0.78f, 1.0f}},
    {"roof tile", {0.62f, 0.28f, 0.22f, 1.0f}},
    {"glass", {0.50f, 0.66f, 0.78f, 0.45f}},
    {"tyre", {0.09f, 0.09f, 0.10f, 1.0f}},
    {"hub", {0.72f, 0.74f, 0.76f, 1.0f}},
    {"chrome", {0.82f, 0.84f, 0.86f, 1.0f}},
    {"rubber", {0.16f, 0.17f, 0.18f, 1.0f}},
    {"seat", {0.22f, 0.32f, 0.58f, 1.0f}},
    {"bus floor", {0.36f, 0.36f, 0.38f, 1.0f}},
    {"cabin light", {1.0f, 0.95f, 0.80f, 1.0f}},
    {"lamp lens", {0.92f, 0.92f, 0.86f, 1.0f}},
    {"tail lens", {0.55f, 0.10f, 0.10f, 1.0f}},
    {"skin", {0.87f, 0.70f, 0.55f, 1.0f}},
    {"hair", {0.25f, 0.17f, 0.11f, 1.0f}},
    {"trousers", {0.20f, 0.23f, 0.32f, 1.0f}},
    {"shoes", {0.12f, 0.10f, 0.09f, 1.0f}},
    {"trunk", {0.42f, 0.29f, 0.18f, 1.0f}},
    {"leaf", {0.27f, 0.55f, 0.25f, 1.0f}},
    {"wood", {0.60f, 0.44f, 0.28f, 1.0f}},
    {"metal", {0.45f, 0.47f, 0.50f, 1.0f}},
    {"concrete", {0.74f, 0.73f, 0.70f, 1.0f}},
    {"sign blue", {0.12f, 0.32f, 0.68f, 1.0f}},
    {"sign green", {0.10f, 0.45f, 0.22f, 1.0f}},
    {"sign white", {0.96f, 0.96f, 0.94f, 1.0f}},
    {"warning", {0.96f, 0.72f, 0.10f, 1.0f}},
    {"success", {0.22f, 0.70f, 0.32f, 1.0f}},
    {"barrier", {0.90f, 0.15f, 0.12f, 1.0f}},
    {"fuel red", {0.82f, 0.16f, 0.14f, 1.0f}},
    {"ui panel", {0.12f, 0.14f, 0.18f, 0.92f}},
    {"ui accent", {0.98f, 0.62f, 0.12f, 1.0f}},
    {"City Bus paint", {0.98f, 0.78f, 0.10f, 1.0f}},
    {"Minibus paint", {0.20f, 0.66f, 0.30f, 1.0f}},
    {"Coach paint", {0.16f, 0.36f, 0.86f, 1.0f}},
    {"Double Decker paint", {0.84f, 0.14f, 0.14f, 1.0f}},
    {"livery stripe", {0.97f, 0.97f, 0.95f, 1.0f}},
}};

}  // namespace

// The enum value is the row index, so the table must keep the order of Role: Role::Water has value
// 5 and takes the sixth row, "water". A swapped row would still compile and paint the wrong
// things. A role added to the enum without its row leaves the last row with a null name.
const RoleColour& role_colour(Role role) { return kRoles[static_cast<std::size_t>(role)]; }

std::shared_ptr<Material> Palette::get(Role role) {
  const RoleColour& r = role_colour(role);
  return get(r.name, r.colour);
}

// Meshes that already took the old material keep it alive and unchanged.
void Palette::put(const std::string& name, std::shared_ptr<Material> material) { materials_[name] = std::move(material); }

void Palette::repaint(const std::string& name, const glm::vec4& colour) {
  auto it = materials_.find(name);
  // An unknown name is skipped without creating an entry, so a repaint before the first request is
  // lost and the material starts with the colour given to get.
  if (it != materials_.end()) it->second->color = colour;
}

std::shared_ptr<Material> Palette::get(const std::string& name, const glm::vec4& colour) {
  // A new name gets an empty slot here, filled in place below. For a known name `colour` is
  // ignored.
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
  // The child itself is not moved; `offset` places the primitive within it.
  GameObject& child = parent.add_child(std::move(name), active);
  add_mesh(child, shape, size, offset, std::move(material));
  return child;
}

}  // namespace cb::scenes
