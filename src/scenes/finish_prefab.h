#pragma once
// A level's finish at the route's end: the finish line (its volume tagged "Finish"; the stop
// controller switches the line off when the bus enters), the drop-off zone on the kerb (tagged
// "dropstop", inactive until the finish) and the passengers who get off and walk into it.

#include <vector>

namespace cb {
class GameObject;
}

namespace cb::scenes {

class Palette;
struct LevelLayout;

struct FinishParts {
  GameObject* line = nullptr;       ///< parent of the volume
  GameObject* volume = nullptr;     ///< tagged "Finish"
  GameObject* drop_zone = nullptr;  ///< tagged "dropstop", inactive
  std::vector<GameObject*> leaving; ///< inactive until the drop-off
};

/// `leaving` passengers get off; they are named after the level's waiting passengers.
FinishParts add_finish(GameObject& level_root, const LevelLayout& level, int leaving, Palette& palette);

}  // namespace cb::scenes
