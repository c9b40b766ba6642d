#pragma once
// One of the four buses, inactive as authored: body, physics and vehicle, the stop controller and
// the lights on it, doors, cabin equipment, seats, conductor and the pick-up camera. The scene
// wires the level-wide references of the stop controller afterwards.

#include "scenes/bus_specs.h"
#include "scenes/conductor_prefab.h"
#include "scenes/bus_seats.h"
#include "scenes/level_layout.h"

#include <array>
#include <vector>

namespace cb {
class BusUpgrades;
class GameObject;
class GameplayBusDesign;
class Light_system;
class PlayerScript;
class PlayerScriptMode2;
class StopController;
class Scene;
class SoundSource;
class VehicleController;
}  // namespace cb

namespace cb::scenes {

class Palette;

struct BusParts {
  GameObject* bus = nullptr;
  StopController* stop = nullptr;
  PlayerScript* stop_one = nullptr;   ///< the same, in mode one
  PlayerScriptMode2* stop_two = nullptr;  ///< the same, in mode two
  VehicleController* vehicle = nullptr;
  Light_system* lights = nullptr;
  GameObject* door_open = nullptr;
  GameObject* door_closed = nullptr;
  GameObject* head_light = nullptr;
  std::array<GameObject*, 2> indicators{};  ///< left, right
  GameObject* brake_lights = nullptr;
  GameObject* ac = nullptr;
  GameObject* wipers_on = nullptr;
  GameObject* wipers_off = nullptr;
  GameObject* wipers_off1 = nullptr;
  GameObject* rear_cam = nullptr;
  GameObject* pickcam = nullptr;
  ConductorParts conductor;
  GameObject* seated = nullptr;           ///< the seat triggers' group
  std::vector<GameObject*> seats;         ///< seat triggers, passenger table order
  GameplayBusDesign* design = nullptr;    ///< dresses the bus from the garage's keys
  BusUpgrades* upgrades = nullptr;        ///< makes the bought upgrades felt
};

/// Bus `index` (0 to 3) as a root of `scene`.
/// `mode` picks the stop controller, conductor and seats of that mode.
BusParts build_bus(Scene& scene, int index, Palette& palette, LayoutMode mode = LayoutMode::One);

}  // namespace cb::scenes
