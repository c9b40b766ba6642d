#pragma once
// The seats of one bus: the furniture, always shown, and the group of seat triggers, one per
// passenger name ("<name> Tri"), each with its seated figure as first child (hidden until taken).

#include "scenes/bus_specs.h"
#include "scenes/level_layout.h"

#include <vector>

namespace cb {
class GameObject;
}

namespace cb::scenes {

class Palette;

struct SeatParts {
  GameObject* group = nullptr;       ///< the seated passengers; inactive until the door first opens
  std::vector<GameObject*> triggers;  ///< index = the passenger table's order
};

SeatParts add_seats(GameObject& bus, const BusSpec& dims, Palette& palette, LayoutMode mode = LayoutMode::One);

}  // namespace cb::scenes
