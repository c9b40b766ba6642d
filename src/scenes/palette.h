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

/// The world's colours by what they paint. One material per role, shared by every mesh that
/// takes it, so repainting a role (the garage, the weather) repaints the world in one place.
enum class Role {
  Asphalt, LaneWhite, Kerb, Pavement, Grass, Water, Sand, Brick, Plaster, RoofTile, Glass, Tyre, Hub, Chrome,
  Rubber, Seat, Floor, CabinLight, HeadLamp, TailLamp, Skin, Hair, Trousers, Shoes, Trunk, Leaf, Wood, Metal,
  Concrete, SignBlue, SignGreen, SignWhite, Warning, Success, Barrier, FuelRed, UiPanel, UiAccent,
  LiveryCity, LiveryMini, LiveryCoach, LiveryDecker, Stripe,
};
inline constexpr int kRoleCount = static_cast<int>(Role::Stripe) + 1;

/// The name and the colour a role starts with.
struct RoleColour {
  const char* name;
  glm::vec4 colour;
};
const RoleColour& role_colour(Role role);

class Palette {
 public:
  /// The material called `name`, made with `colour` the first time it is asked for.
  std::shared_ptr<Material> get(const std::string& name, const glm::vec4& colour);
  /// The shared material of `role`.
  std::shared_ptr<Material> get(Role role);
  /// From now on `name` (a role's name too) is `material`, for what is built after this call.
  void put(const std::string& name, std::shared_ptr<Material> material);
  /// Gives the material called `name` a new colour everywhere it is used.
  void repaint(const std::string& name, const glm::vec4& colour);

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
