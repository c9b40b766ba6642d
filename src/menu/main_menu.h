#pragma once
// The menu controller's process-wide choices, which carry the player's mode, level and bus from the
// menu into a level scene and live for the whole run. The menu's panels, buttons and bus browser
// join this class with the menu scene.

#include "platform/component.h"

namespace cb {

class MainMenu : public Behaviour {
 public:
  static inline int LevelNumber = 0;     ///< chosen level of mode one, 1 to 10
  static inline int LevelNumberM2 = 0;   ///< chosen level of mode two, 1 to 5
  static inline int carNumberdummy = 0;  ///< bus shown in the menu's bus browser, 0 to 3
  static inline int carNumber = 0;       ///< the player's selected bus, 0 to 3
  static inline int mode = 0;            ///< 0 while a mode-one level runs, 1 in mode two
  static inline bool showAd = false;     ///< a rewarded video paid out; the menu credits it
  /// Back to the zero state of a fresh process (tests).
  static void reset_statics() {
    LevelNumber = LevelNumberM2 = carNumberdummy = carNumber = mode = 0;
    showAd = false;
  }
};

}  // namespace cb
