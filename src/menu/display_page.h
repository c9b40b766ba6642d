#pragma once
// The settings' display page: the display mode, the resolution (one of the display's own modes),
// vsync and the interface scale. Each press applies at once (the window takes the change at its
// next frame) and is saved; without a window the page keeps and saves the choice, and says so.

#include "platform/component.h"

#include <string>

namespace cb {

class Text;

class DisplayPage : public Behaviour {
 public:
  Text* ModeValue = nullptr;
  Text* ResolutionValue = nullptr;
  Text* VsyncValue = nullptr;
  Text* ScaleValue = nullptr;
  Text* Note = nullptr;

  void on_update() override { show(); }
  /// The next (+1) or previous (-1) display mode: windowed, fullscreen, borderless.
  void ModeStep(int step);
  /// The next larger (-1) or smaller (+1) of the display's resolutions.
  void ResolutionStep(int step);
  void Vsync();
  /// The interface scale up (+1) or down (-1) a step, within 100 to 200 %.
  void ScaleStep(int step);

  static std::string mode_text(int mode);

 private:
  void changed();
  void show();
};

}  // namespace cb
