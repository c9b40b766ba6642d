#pragma once
// The soft contact shadow a vehicle, a person or a prop stands on.

#include <glm/glm.hpp>

namespace cb {
class ContactShadow;
class GameObject;
}  // namespace cb

namespace cb::scenes {

/// Where the road prefab lays the road's and the pavements' tops, for what stands on them
/// (objects stand at the ground's level, their feet in the kerb).
inline constexpr float kRoadTop = 0.04f;
inline constexpr float kPavementTop = 0.15f;

/// Gives `o` a contact shadow `size` metres across (x) and along (z) at its feet, `ground` metres
/// above the object (the top of what it stands on). `moves`: a vehicle or a person, which carries
/// no lying snow either.
ContactShadow& add_ground_shadow(GameObject& o, const glm::vec2& size, bool moves, float strength = 0.5f, float ground = 0.0f);

}  // namespace cb::scenes
