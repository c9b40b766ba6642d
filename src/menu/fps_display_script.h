#pragma once
// Shows a smoothed frame rate: the frame time is followed with a factor of 0.1 per frame and the
// label shows its inverse in the float's shortest text form.

#include "platform/component.h"

namespace cb {

class Text;

class FPSDisplayScript : public Behaviour {
 public:
  float fps = 0.0f;          ///< not used
  float deltaTime = 0.0f;    ///< smoothed frame time in seconds
  Text* fpsTitle = nullptr;  ///< shows the frame rate

  /// Back to the display's own frame rate.
  void on_start() override;
  /// Smooths this frame's real time into deltaTime and shows 1 / deltaTime.
  void on_update() override;
};

}  // namespace cb
