#pragma once
// How a front end pauses the game from outside its widgets (the pause key, a
// gamepad's start button): a scene that can pause carries a hook that does it,
// and the front end calls the first enabled one on an active object of the
// running scene. A scene without one has nothing to pause.

#include "platform/component.h"

#include <functional>

namespace cb {

class Scene;

class PauseHook : public Component {
 public:
  /// Pauses when the game can be paused now; false when it cannot (already
  /// paused, no level).
  std::function<bool()> pause;
};

/// Calls the running scene's hook; false when there is none or it did not
/// pause.
bool request_pause(Scene* scene);

}  // namespace cb
