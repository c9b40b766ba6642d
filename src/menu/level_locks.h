#pragma once
// Records mode-one progress when a mode-one level has been completed: the object it sits on (the
// level-complete panel) becomes active, and the next level opens.

#include "platform/component.h"
#include "state/game_facts.h"

namespace cb {

class LevelLocks : public Behaviour {
 public:
  /// Levels of mode one; completing the last one opens nothing.
  static constexpr int kModeOneLevels = facts::kModeOneLevels;

  /// Completing MainMenu::LevelNumber opens the level after it (saved under "levels").
  void on_enabled() override;
};

}  // namespace cb
