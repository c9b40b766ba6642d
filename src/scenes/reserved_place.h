#pragma once
// The place objects a level keeps for its toll plazas and fuel stops, found again by name.

#include <cstddef>
#include <string_view>

namespace cb {
class GameObject;
}

namespace cb::scenes {

/// The `index`-th direct child of `level_root` named `name`, or `level_root` when there is none.
GameObject& reserved_place(GameObject& level_root, std::string_view name, std::size_t index);

}  // namespace cb::scenes
