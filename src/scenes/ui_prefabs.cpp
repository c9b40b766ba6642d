#include "scenes/ui_prefabs.h"

#include "platform/object.h"
#include "platform/scene.h"

namespace cb::scenes {

namespace {
constexpr glm::vec4 kTrackColour{0.25f, 0.27f, 0.32f, 0.9f};
constexpr glm::vec4 kLevelColour{0.16f, 0.42f, 0.70f, 0.95f};
}  // namespace

GameObject& ui_canvas(Scene& scene, std::string name, bool active) {
  GameObject& root = scene.create(std::move(name), active);
  root.add<UiRect>();
  return root;
}

Slider& ui_slider(GameObject& parent, std::string name, std::string caption, const UiPlace& place, float min,
                  float max, float value) {
  GameObject& row = ui_panel(parent, name + "Row", place, glm::vec4(0.0f));
  ui_text(row, "Caption", std::move(caption), UiPlace{{0.0f, 0.0f}, {0.35f, 1.0f}, {}, {}}, 22);
  GameObject& track = ui_panel(row, std::move(name), UiPlace{{0.4f, 0.3f}, {1.0f, 0.7f}, {}, {}}, kTrackColour);
  auto& slider = track.add<Slider>();
  slider.min_value = min;
  slider.max_value = max;
  slider.set_value(value);
  return slider;
}

GameObject& level_button(GameObject& parent, std::string name, int number, const UiPlace& place, bool open,
                         std::string operation, std::function<void()> fn) {
  GameObject& o = ui_panel(parent, std::move(name), place, kLevelColour);
  auto& image = o.add<Image>();
  image.sprite = "level_button";
  image.set_enabled(open);
  auto& button = o.add<Button>();
  button.bind(std::move(operation), std::move(fn));
  button.set_enabled(open);
  // The marks' order matters: the lock dressing addresses them as first and second child.
  ui_image(o, "Lock", "lock", box({0.5f, 0.5f}, {48.0f, 48.0f}), !open);
  ui_image(o, "Next", "lock_next", box({0.5f, 0.5f}, {56.0f, 56.0f}), false);
  ui_text(o, "Number", std::to_string(number), fill(), 28);
  return o;
}

GameObject& not_enough_coins_message(GameObject& parent, std::string name, std::string ok, std::string ok_operation) {
  constexpr glm::vec4 kWarning{0.40f, 0.06f, 0.06f, 0.95f};
  GameObject& message = ui_panel(parent, std::move(name), box({0.5f, 0.5f}, {480.0f, 210.0f}), kWarning, false);
  ui_text(message, "Text", "Not enough coins", box({0.5f, 0.68f}, {440.0f, 56.0f}), 32);
  GameObject* m = &message;
  ui_button(message, std::move(ok), "OK", box({0.5f, 0.25f}, {160.0f, 56.0f}), std::move(ok_operation),
            [m] { m->set_active(false); });
  return message;
}

}  // namespace cb::scenes
