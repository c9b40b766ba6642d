#pragma once
// Dresses the mode-two level buttons of the menu from the saved progress when its scene starts.
// Each button carries an image, a button and two child marks, authored locked except level one.

#include "platform/component.h"

#include <vector>

namespace cb {

class GameObject;

class LevelLockImagesM2 : public Behaviour {
 public:
  std::vector<GameObject*> LevelsM2;  ///< the mode-two level buttons, in level order

  /// unlock() with the saved number of open mode-two levels ("Levels").
  void on_start() override;
  /// Opens the first `a` buttons and marks the first locked one.
  void unlock(int a);
};

}  // namespace cb
