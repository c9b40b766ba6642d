#pragma once
// A fuel stop beside the bus's lane, the fuel screens and the driving fuel gauge on the HUD.
//
// The stop in its own frame: z the way the bus drives, x to the right, origin on the lane centre
// in the middle of the stop. Its volume ("FuelStop") covers the lane for kFuelStopLength metres;
// while the bus is inside it the toll controller shows the HUD's fuel button. The pumps stand on
// the right pavement. The stop needs straight road over its length.

#include "scenes/route_geometry.h"

namespace cb {
class GameObject;
class LevelController;
class dummyfuelbar;
class fuelbar;
}  // namespace cb

namespace cb::scenes {

class Palette;
struct LevelLayout;

inline constexpr float kFuelStopLength = 30.0f;

struct FuelStopParts {
  GameObject* root = nullptr;
  GameObject* volume = nullptr;  ///< tagged "FuelStop"
};

/// A fuel stop under `parent` centred on `spot`, a place on the bus's lane centre.
FuelStopParts build_fuel_stop(GameObject& parent, const RouteSpot& spot, Palette& palette);

/// A fuel stop at each of the level's fuel places, under the level's "FuelStop" place objects in
/// their order (under `level_root` itself where a place object is missing).
void add_fuel_stops(GameObject& level_root, const LevelLayout& level, Palette& palette);

struct FuelScreens {
  fuelbar* gauge = nullptr;             ///< the driving gauge "FuelGauge" on the HUD
  GameObject* button = nullptr;         ///< "FuelPanelActive" on the HUD, inactive
  GameObject* panel = nullptr;          ///< "Fuelpanel", inactive
  dummyfuelbar* panel_gauge = nullptr;  ///< "FuelPanelGauge" inside the panel
  GameObject* nocoins = nullptr;        ///< "FuelNoCoins" inside the panel, inactive
};

/// The driving gauge and the fuel button on the HUD `driving` (the gauge stops with the HUD while
/// the panel is open), and the fuel panel on `canvas`; sets the level controller's `Fuelpanel`
/// and `nocoins`. Buttons are named after the operation they call: "FuelPanelActive", "Fuel100",
/// "Fuel300", "Fuel500", "ShowRewarded1", "FuelPanelClose"; "FuelNoCoinsOk" hides its message.
FuelScreens build_fuel_screens(GameObject& canvas, GameObject& driving, LevelController& game);

}  // namespace cb::scenes
