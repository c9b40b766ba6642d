#pragma once
// The bus dashboard's buttons that reach into the game: neutral gear and stop. What they do to
// the bus (its drag, its kinematic flag) is the game's, through VehicleHooks.

#include "platform/component.h"

#include <vector>

namespace cb {

class GameObject;

class Dashboard : public Component {
 public:
  /// The button sprites; the first is the one the neutral button hides.
  std::vector<GameObject*> spritess;

  /// Neutral gear: hides spritess[0] (when there is one), then calls the neutral hook.
  void neutral();
  /// Stop: calls the stop hook.
  void stop();
};

}  // namespace cb
