#pragma once
// A HUD line that helps the driver into the stop bay: how far the bay is and on which side, and
// whether the bus touches the bay's front volume (p1) and rear volume (p2) — the stop controller
// sees the bus arrive once it touches both. The line goes blank once the bay marker has gone
// (the bus has arrived).

#include "platform/component.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace cb {

class BoxCollider;
class GameObject;
class Text;

namespace scenes {

class BayHint : public Behaviour {
 public:
  Text* label = nullptr;
  std::vector<GameObject*> buses;  ///< index = bus number
  std::vector<GameObject*> park;   ///< per level: the bay marker
  std::vector<GameObject*> front;  ///< per level: the volume tagged "p1"
  std::vector<GameObject*> rear;   ///< per level: the volume tagged "p2"

  void on_update() override;

  /// The line for a bay `ahead` metres in front of the bus and `right` metres to its right.
  static std::string describe(float ahead, float right, bool in_front, bool in_rear);
  /// Whether two box colliders overlap as seen from above (they are on flat ground).
  static bool touch(const BoxCollider& a, const BoxCollider& b);
};

}  // namespace scenes
}  // namespace cb
