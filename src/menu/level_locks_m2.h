#pragma once
// Records mode-two progress when a mode-two level has been completed: the object it sits on (the
// level-complete panel) becomes active, and the next level opens.

#include "platform/component.h"
#include "state/game_facts.h"

namespace cb {

class LevelLocksM2 : public Behaviour {
 public:
  /// Levels of mode two; completing the last one opens nothing.
  static constexpr int kModeTwoLevels = facts::kModeTwoLevels;

  /// Completing MainMenu::LevelNumberM2 opens the level after it (saved under "Levels").
  void on_enabled() override;
};

}  // namespace cb
