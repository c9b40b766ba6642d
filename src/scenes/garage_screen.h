#pragma once
// The garage screen of the menu: its 3D room, the family tabs with their item bars (preview, buy,
// apply), the paint shop (the second garage controller), the upgrade shop with each bus's card,
// the drivers, the camera view buttons and the way back to the menu.

#include "scenes/garage_stage.h"

namespace cb {
class GameObject;
class MainMenu;
class Scene;
class VehicleSelection;
class VehicleSelection1;
}  // namespace cb

namespace cb::scenes {

struct GarageScreen {
  GameObject* panel = nullptr;  ///< the screen's widgets; inactive until opened
  VehicleSelection* garage = nullptr;
  VehicleSelection1* paint_shop = nullptr;
  GarageStage stage;
};

/// Builds the garage into the menu scene, with its entry button on `main_panel` and the way back
/// to it; `hidden_while_open` are the menu widgets the garage covers.
GarageScreen build_garage(Scene& scene, GameObject& canvas, GameObject& main_panel,
                          std::vector<GameObject*> hidden_while_open);

}  // namespace cb::scenes
