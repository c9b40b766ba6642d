#pragma once
// The settings panel's rain-drop row: a switch that turns the drops on the screen on or off and
// four quality buttons (the drop buffers at a quarter, a third, half or the whole screen size).
// Each press saves at once; the level's cameras read the choice when they start.

#include "platform/component.h"

#include <string>
#include <vector>

namespace cb {

class Text;
class UiLook;

class RainDropSettings : public Behaviour {
 public:
  Text* ToggleLabel = nullptr;
  /// The looks of the quality buttons 1 to 4: the chosen one is filled, the others outlined.
  std::vector<UiLook*> QualityLooks;

  void on_start() override { show(); }
  void on_enabled() override { show(); }
  /// The switch: drops on becomes off and the other way round.
  void Toggle();
  /// Quality button `q` (1 to 4; others are clamped, with a log line).
  void SetQuality(int q);
  bool drops_on() const;
  /// The saved quality, 1 to 4 (3 while none was saved).
  int quality() const;
  static std::string toggle_text(bool on);

 private:
  void show();
};

}  // namespace cb
