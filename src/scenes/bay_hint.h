#pragma once
// A HUD hint that helps the driver into the stop bay: how far the bay is and on which side, with
// an arrow that points the way. Its card hides once the bay marker has gone (the bus has arrived).

#include "platform/component.h"
#include "platform/ui.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace cb {

class GameObject;
class Icon;
class Text;

namespace scenes {

class BayHint : public Behaviour {
 public:
  Text* label = nullptr;  ///< its parent is the hint's card
  Icon* arrow = nullptr;
  std::vector<GameObject*> buses;  ///< index = bus number
  std::vector<GameObject*> park;   ///< per level: the bay marker

  void on_update() override;

  /// The line for a bay `ahead` metres in front of the bus and `right` metres to its right.
  static std::string describe(float ahead, float right);
  /// The same line written into `out`, whose storage a line shown every frame reuses.
  static void describe_into(float ahead, float right, std::string& out);
  /// Which way the arrow points for that bay: sideways once the bay is mostly beside the bus.
  static IconKind direction(float ahead, float right);
};

}  // namespace scenes
}  // namespace cb
