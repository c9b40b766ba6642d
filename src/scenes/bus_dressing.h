#pragma once
// What the garage dresses on a bus model, shared by the garage's buses and the level's: a tyre and
// a rim picture on every wheel, the garage logo's holder on the front, five design decals low along
// the door side between the axles and, for the level, the company name and logo on the band above
// the windows.

#include "scenes/bus_model.h"
#include "scenes/bus_specs.h"

#include <string>
#include <vector>

namespace cb {
class GameObject;
class GameplayBusDesign;
class Image;
class SpriteRenderer;
class Text;
}  // namespace cb

namespace cb::scenes {

class Palette;

struct BusDressing {
  std::vector<SpriteRenderer*> tyres;  ///< one per wheel
  std::vector<SpriteRenderer*> rims;   ///< one per wheel
  GameObject* logo_holder = nullptr;   ///< inactive as authored
  SpriteRenderer* logo = nullptr;
  std::vector<GameObject*> decals;     ///< five, inactive as authored
};

/// The garage's model: six wheels of its own with their pictures, the logo holder and the decals.
BusDressing add_bus_dressing(GameObject& bus, const BusSpec& dims, const BusShell& shell, Palette& palette);
/// A driven bus: pictures on the wheels under its "Wheels", the logo holder and the decals.
BusDressing dress_model(GameObject& bus, const BusSpec& dims, const BusShell& shell);

struct CompanyBadge {
  Text* name = nullptr;
  Image* logo = nullptr;
};
/// The company name on the door side and the company logo on the back, on the band above the
/// windows.
CompanyBadge add_company_badge(GameObject& bus, const BusSpec& dims, const BusShell& shell);

/// A driven or shown bus dressed as the player saved it: the pictures on its wheels, the logo
/// holder, the decals and the company badge, put on by a GameplayBusDesign when it starts.
GameplayBusDesign& add_saved_dress(GameObject& bus, const BusSpec& dims, const BusShell& shell);

/// A picture of `size` metres facing along the object's local z, on a new child of `parent`.
SpriteRenderer& sprite_child(GameObject& parent, std::string name, const glm::vec3& position, float yaw_degrees,
                             glm::vec2 size, bool active = true);

}  // namespace cb::scenes
