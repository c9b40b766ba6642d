#pragma once
// What stands at a level's finish, beyond the finish line: the road runs on into a forecourt, the
// passengers step off onto a platform under a canopy, and across the far end stands the bus
// station (mode one) or depot (mode two) with its name over the doors. Static scenery: only the
// building is solid, and it stands far enough beyond the line that a bus stopping there never
// reaches it.

#include "scenes/level_layout.h"

#include <string>
#include <vector>

namespace cb {
class GameObject;
}

namespace cb::scenes {

class Palette;

/// Metres beyond the finish line to the building's front.
inline constexpr float kDepotFront = 30.0f;

/// The two lines on the building: the destination's name and what the building is.
std::vector<std::string> depot_sign_lines(LayoutMode mode, int number);

/// "Depot", a child of `level_root` in the frame of the route's end; its one collider is the
/// building's.
GameObject& add_depot(GameObject& level_root, const LevelLayout& level, LayoutMode mode, Palette& palette);

}  // namespace cb::scenes
