/*
 * Assembles menu pieces out of the basic kit's panels, labels and buttons, adding each one under
 * the parent or scene it is given. The builders hand back references or pointers into the finished
 * object tree, so callers can go on to show, hide or adjust the parts. Closed level cards are
 * built complete, with only their image and button disabled and the lock showing. The order in
 * which a card's children are created is part of its contract, since the marks are found by
 * position.
 */
#include "scenes/ui_prefabs.h"

#include "platform/object.h"
#include "platform/scene.h"
#include "scenes/panel_kit.h"

namespace cb::scenes {

namespace {
constexpr glm::vec4 kTrackColour{0.25f, 0.27f, 0.32f, 0.9f};
constexpr glm::vec4 kLevelColour{0.11f, 0.13f, 0.18f, 0.97f};
}  // namespace

GameObject& ui_canvas(Scene& scene, std::string name, bool active) {
  GameObject& root = scene.create(std::move(name), active);
  root.add<UiRect>();
  return root;
}

Slider& ui_slider(GameObject& parent, std::string name, std::string caption, const UiPlace& place, float min,
                  float max, float value) {
  // The row's name is built from `name` before the track below moves the string away, so these two
  // panels must stay in this order.
  GameObject& row = ui_panel(parent, name + "Row", place, glm::vec4(0.0f));
  ui_text(row, "Caption", std::move(caption), UiPlace{{0.0f, 0.0f}, {0.35f, 1.0f}, {}, {}}, 22);
  // The caption ends at 35% of the row and the track starts at 40%, which leaves a gap of 5%; the
  // track fills the middle 40% of the height.
  GameObject& track = ui_panel(row, std::move(name), UiPlace{{0.4f, 0.3f}, {1.0f, 0.7f}, {}, {}}, kTrackColour);
  auto& slider = track.add<Slider>();
  // The limits go in before the value, so that set_value already works with the final range.
  slider.min_value = min;
  slider.max_value = max;
  slider.set_value(value);
  return slider;
}

LevelCard level_button(GameObject& parent, std::string name, const RouteCard& route, const UiPlace& place, bool open,
                       std::string operation, std::function<void()> fn) {
  GameObject& o = ui_panel(parent, std::move(name), place, kLevelColour);
  with_look(o, LookKind::Tile);
  auto& picture = o.add<Picture>();
  picture.kind = route.look;
  picture.variant = route.variant;
  picture.area = {0.04f, 0.04f, 0.96f, 0.62f};
  auto& image = o.add<Image>();  // the open card's sheen; the picture carries the art
  image.sprite = "level_button";
  image.color = glm::vec4(0.0f);
  image.set_enabled(open);
  auto& button = o.add<Button>();
  // `fn` is bound on a locked card too, so opening the card later takes no new binding.
  button.bind(std::move(operation), std::move(fn));
  button.set_enabled(open);
  // The marks' order matters: the lock dressing addresses them as first and second child. They
  // sit in the picture's top-right corner, clear of the number in its top-left one.
  const UiPlace corner = box({1.0f, 1.0f}, {36.0f, 36.0f}, {-28.0f, -28.0f});
  // `corner` centres a 36 pixel box 28 pixels in from both edges, so a mark covers 10 to 46 pixels
  // from the top and the right. All three marks share that spot.
  GameObject& lock = ui_panel(o, "Lock", corner, glm::vec4(0.0f), !open);
  lock.add<CardMark>().kind = CardMarkKind::Lock;
  GameObject& next = ui_panel(o, "Next", corner, glm::vec4(0.0f), false);
  next.add<CardMark>().kind = CardMarkKind::Next;
  Text& number = ui_text(o, "Number", std::to_string(route.number), box({0.0f, 1.0f}, {40.0f, 36.0f}, {30.0f, -28.0f}), 22);
  number.object().get<UiRect>()->color = {0.07f, 0.08f, 0.12f, 0.85f};
  // Created after "Lock" and "Next" so that those two stay first and second. It starts hidden, and
  // the caller shows it through the returned `tick`.
  GameObject& tick = ui_panel(o, "Done", corner, glm::vec4(0.0f), false);
  tick.add<CardMark>().kind = CardMarkKind::Tick;
  ui_text(o, "RouteName", route.name, UiPlace{{0.0f, 0.2f}, {1.0f, 0.38f}, {10.0f, 0.0f}, {-10.0f, 0.0f}}, 20);
  // A route with no length, zero or below, gets the general wording instead of a distance.
  Text& length = ui_text(o, "RouteLength", route.length > 0.0f ? length_label(route.length) : "Country route",
                         UiPlace{{0.0f, 0.04f}, {1.0f, 0.2f}, {10.0f, 0.0f}, {-10.0f, 0.0f}}, 16);
  length.color = {0.78f, 0.8f, 0.86f, 1.0f};
  return {&o, &tick};
}

GameObject& not_enough_coins_message(GameObject& parent, std::string name, std::string ok, std::string ok_operation) {
  // A card on the dimmed screen, as every panel is; its title is the message.
  GameObject& message = dialog_card(parent, std::move(name), {500.0f, 250.0f}, "");
  // The title was created empty and is hidden here, as the 36 point text below takes its role.
  message.find("Title")->set_active(false);
  ui_text(message, "Text", "Not enough coins", box({0.5f, 1.0f}, {440.0f, 52.0f}, {0.0f, -56.0f}), 36);
  Text& line = ui_text(message, "Hint", "Finish routes to earn more coins", box({0.5f, 1.0f}, {440.0f, 30.0f}, {0.0f, -104.0f}), 20);
  line.color = {0.78f, 0.80f, 0.86f, 1.0f};
  GameObject* m = &message;
  // The box is placed by its centre: 24 pixels of margin plus half the 56 pixel height puts the
  // button's lower edge 24 pixels above the bottom. As the back step, it also answers Escape and a
  // gamepad's B.
  back_step(accent_button(ui_button(message, std::move(ok), "OK", box({0.5f, 0.0f}, {160.0f, 56.0f}, {0.0f, 24.0f + 28.0f}),
                                    std::move(ok_operation), [m] { m->set_active(false); })));
  return message;
}

}  // namespace cb::scenes
