#pragma once
// The seats of one bus: the furniture, always shown, and the group of seat triggers, one per
// passenger name ("<name> Tri"), each with its seated figure as first child (hidden until taken).
// A seat over a wheel stands on the wheel's housing, and its passenger sits up there with it.

#include "scenes/bus_specs.h"
#include "scenes/level_layout.h"

#include <memory>
#include <vector>

namespace cb {
class GameObject;
struct Material;
}  // namespace cb

namespace cb::scenes {

class Palette;

struct SeatParts {
  GameObject* group = nullptr;       ///< the seated passengers; inactive until the door first opens
  std::vector<GameObject*> triggers;  ///< index = the passenger table's order
};

/// The seat furniture alone ("Seats"), as the garage shows it, in `cover`.
GameObject& add_seat_furniture(GameObject& bus, const BusSpec& dims, const std::shared_ptr<Material>& cover,
                               Palette& palette);

/// The furniture wears `cover` (the bus's seat material) when given, else the palette's seat colour.
SeatParts add_seats(GameObject& bus, const BusSpec& dims, Palette& palette, LayoutMode mode = LayoutMode::One,
                    std::shared_ptr<Material> cover = nullptr);

}  // namespace cb::scenes
