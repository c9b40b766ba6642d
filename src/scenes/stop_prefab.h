#pragma once
// A level's stop: the painted bay on the bus's lane, its two volumes "p1" (front) and "p2"
// (rear) — see bay_geometry.h for why they sit where they do — the bay marker the stop controller
// switches off on arrival, a shelter, and the passengers waiting on the kerb.

#include "scenes/level_layout.h"

#include <glm/glm.hpp>

#include <cstddef>
#include <vector>

namespace cb {
class GameObject;
}

namespace cb::scenes {

class Palette;
struct LevelLayout;

struct StopParts {
  GameObject* stop = nullptr;        ///< at the bay centre, facing the bay's heading
  GameObject* park = nullptr;        ///< the bay marker
  GameObject* front = nullptr;       ///< tagged "p1"
  GameObject* rear = nullptr;        ///< tagged "p2"
  GameObject* passengers = nullptr;  ///< the waiting passengers' group
  std::vector<GameObject*> waiting;
};

/// `buses` (index = bus number) are the buses the passengers' walks are fitted to.
StopParts add_stop(GameObject& level_root, const LevelLayout& level, const std::vector<GameObject*>& buses,
                   Palette& palette, LayoutMode mode = LayoutMode::One);

/// Where the passenger at `index` of the queue waits, in the bay's frame.
glm::vec3 waiting_spot(std::size_t index);

}  // namespace cb::scenes
