#pragma once
// The menu's bus browser stage: a camera and the four bus models on a turntable, one shown at a
// time (bus 0 as authored). Models only: no physics, no vehicle.

#include <vector>

namespace cb {
class GameObject;
class Scene;
}  // namespace cb

namespace cb::scenes {

/// The bus models, index = bus number; the first is active, the others inactive.
std::vector<GameObject*> build_bus_showroom(Scene& scene);

}  // namespace cb::scenes
