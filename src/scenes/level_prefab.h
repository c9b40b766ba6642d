#pragma once
// One mode-one level as a root of the scene, inactive as authored (the level controller activates
// the chosen one): start marker, road and buildings, stop, finish, roadside volumes, pedestrians,
// the minimap route with its second leg, and the reserved places. Its cars go under the scene's
// traffic root.

#include "scenes/finish_prefab.h"
#include "scenes/level_layout.h"
#include "scenes/stop_prefab.h"

#include <vector>

namespace cb {
class GameObject;
class Scene;
}  // namespace cb

namespace cb::scenes {

class Palette;
struct LevelLayout;

struct LevelParts {
  GameObject* root = nullptr;
  GameObject* start = nullptr;  ///< the bus's start pose
  GameObject* route = nullptr;  ///< minimap route, inactive; first child the second leg
  StopParts stop;
  FinishParts finish;
};

/// `leaving`: how many passengers get off at the finish.
/// In mode two there are no guide arrows, traffic noise or minimap route (`route` stays null).
LevelParts build_level(Scene& scene, const LevelLayout& level, const std::vector<GameObject*>& buses,
                       GameObject& traffic_root, int leaving, Palette& palette, LayoutMode mode = LayoutMode::One);

}  // namespace cb::scenes
