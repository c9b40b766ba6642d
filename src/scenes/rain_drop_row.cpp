/*
 * Lays out one settings row and wires it to a RainDropSettings component added to the same panel.
 * Clicks go from the buttons into the component, which holds pointers back to the toggle's label
 * and the quality buttons' looks.
 */
#include "scenes/rain_drop_row.h"

#include "environment/rain_drop_settings.h"
#include "platform/object.h"
#include "platform/ui.h"
#include "scenes/ui_kit.h"

#include <string>

namespace cb::scenes {

namespace {
constexpr glm::vec4 kCaptionText{0.78f, 0.80f, 0.86f, 1.0f};
}  // namespace

void add_rain_drop_row(GameObject& panel, float y) {
  auto& settings = panel.add<RainDropSettings>();
  Text& caption = ui_text(panel, "RainDropsCaption", "RAIN ON THE SCREEN", box({0.5f, y}, {600.0f, 32.0f}, {0.0f, 46.0f}), 20);
  caption.color = kCaptionText;
  Button& toggle = outline_button(ui_button(panel, "RainDrops", RainDropSettings::toggle_text(true),
                                            box({0.5f, y}, {196.0f, 56.0f}, {-202.0f, 0.0f}), "RainDrops",
                                            [&settings] { settings.Toggle(); }));
  // Relies on the toggle button having a child named "Label".
  settings.ToggleLabel = toggle.object().find("Label")->get<Text>();
  const char* words[] = {"LOW", "MID", "HIGH", "MAX"};
  for (int q = 1; q <= 4; ++q) {
    const std::string name = "RainQuality" + std::to_string(q);
    // Centres step by 102 at width 94, leaving 8 between buttons: offsets -55, 47, 149, 251. q is
    // captured by value, so each button keeps its own level.
    Button& b = accent_button(ui_button(panel, name, words[q - 1],
                                        box({0.5f, y}, {94.0f, 56.0f}, {-55.0f + 102.0f * static_cast<float>(q - 1), 0.0f}),
                                        "SetQuality(" + std::to_string(q) + ")", [&settings, q] { settings.SetQuality(q); }));
    // Pushed in quality order: index q - 1 belongs to quality q.
    settings.QualityLooks.push_back(b.object().get<UiLook>());
  }
}

}  // namespace cb::scenes
