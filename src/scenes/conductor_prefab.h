#pragma once
// The conductor figures of one bus: the one standing in the bus while it drives, and the group
// that plays the door sequence (walker at a stop, walker at the finish, the figure waiting at the
// door while passengers board, and the home pose inside the bus).

#include "scenes/bus_specs.h"
#include "scenes/level_layout.h"

namespace cb {
class GameObject;
}

namespace cb::scenes {

class Palette;

struct ConductorParts {
  GameObject* standing = nullptr;  ///< shown while driving; hidden when the door opens
  GameObject* group = nullptr;     ///< carries Conductor; inactive until the door opens
};

ConductorParts add_conductor(GameObject& bus, const BusSpec& dims, Palette& palette, LayoutMode mode = LayoutMode::One);

}  // namespace cb::scenes
