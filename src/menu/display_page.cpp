/*
 * Edits the engine's DisplaySettings in place. Each button method alters one setting and ends in
 * changed(), which notifies the settings, saves them and redraws. The labels are also compared
 * with the settings every frame, so they follow changes made elsewhere.
 */
#include "menu/display_page.h"

#include "menu/player_settings.h"
#include "platform/engine.h"
#include "platform/ui.h"

#include <algorithm>

namespace cb {

std::string DisplayPage::mode_text(int mode) {
  switch (mode) {
    case 1: return "FULLSCREEN";
    case 2: return "BORDERLESS";
    default: return "WINDOWED";
  }
}

void DisplayPage::ModeStep(int step) {
  DisplaySettings& d = engine().display();
  // The remainder of a negative number is negative in C++, so the count is added and a second
  // remainder taken: with three modes, -1 from mode 0 gives -1, then 2.
  const int mode = ((static_cast<int>(d.mode) + step) % kDisplayModeCount + kDisplayModeCount) % kDisplayModeCount;
  d.mode = static_cast<DisplayMode>(mode);
  changed();
}

void DisplayPage::ResolutionStep(int step) {
  DisplaySettings& d = engine().display();
  const std::vector<Resolution>& offered = d.offered;
  if (offered.empty()) return;  // no window: nothing to choose from
  // Steps from the offered size nearest the current one, which need not be in the list itself. The
  // ends hold instead of wrapping: with five sizes, +1 from index 4 stays at 4.
  const auto at = std::find(offered.begin(), offered.end(), nearest_resolution(offered, d.size));
  const long i = std::clamp(static_cast<long>(at - offered.begin()) + step, 0L, static_cast<long>(offered.size()) - 1);
  d.size = offered[static_cast<std::size_t>(i)];
  d.asked_for = false;
  changed();
}

void DisplayPage::Vsync() {
  engine().display().vsync = !engine().display().vsync;
  changed();
}

void DisplayPage::ScaleStep(int step) {
  DisplaySettings& d = engine().display();
  d.interface_scale = std::clamp(d.interface_scale + step * kInterfaceScaleStep, kMinInterfaceScale, kMaxInterfaceScale);
  changed();
}

void DisplayPage::changed() {
  engine().display().changed();
  save_display_settings(engine());
  show();
}

void DisplayPage::show() {
  const DisplaySettings& d = engine().display();
  auto put = [](Text* t, std::string s) {
    if (t && t->text != s) t->text = std::move(s);
  };
  put(ModeValue, mode_text(static_cast<int>(d.mode)));
  put(ResolutionValue, std::to_string(d.size.width) + " x " + std::to_string(d.size.height));
  put(VsyncValue, d.vsync ? "ON" : "OFF");
  // Clamped here too, so a setting outside the range is shown as the nearest limit.
  put(ScaleValue, std::to_string(std::clamp(d.interface_scale, kMinInterfaceScale, kMaxInterfaceScale)) + " %");
  put(Note, d.offered.empty() ? "Without a window these are kept for the next start in one"
            : d.mode == DisplayMode::Borderless ? "Borderless fills the screen at the desktop's own size"
                                                : "Changes apply at once");
}

}  // namespace cb
