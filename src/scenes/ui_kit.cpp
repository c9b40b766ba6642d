/*
 * Builds menu widgets as child objects that carry a UiRect plus what their kind needs, such as
 * text, an image or a button with its label. Placement is passed in as anchors and offsets, which
 * place_on copies into the rect. The styling functions work on a widget that already exists and
 * hand it back, so they can be wrapped around the call that creates it.
 */
#include "scenes/ui_kit.h"

#include "platform/object.h"
#include "platform/ui_focus.h"

namespace cb::scenes {

namespace {

UiRect& place_on(GameObject& o, const UiPlace& place) {
  auto& rect = o.add<UiRect>();
  rect.anchor_min = place.anchor_min;
  rect.anchor_max = place.anchor_max;
  rect.offset_min = place.offset_min;
  rect.offset_max = place.offset_max;
  return rect;
}

constexpr glm::vec4 kButtonColour{0.12f, 0.14f, 0.18f, 0.85f};
constexpr glm::vec4 kAccentColour{0.96f, 0.58f, 0.12f, 1.0f};

}  // namespace

UiPlace fill() { return UiPlace{}; }

// Both anchors coincide, so the size doesn't follow the parent's: 260 by 60 with shift (0, 10)
// gives offsets (-130, -20) to (130, 40).
UiPlace box(glm::vec2 anchor, glm::vec2 size, glm::vec2 shift) {
  return UiPlace{anchor, anchor, shift - size / 2.0f, shift + size / 2.0f};
}

GameObject& ui_panel(GameObject& parent, std::string name, const UiPlace& place, const glm::vec4& colour,
                     bool active) {
  GameObject& o = parent.add_child(std::move(name), active);
  place_on(o, place).color = colour;
  return o;
}

Text& ui_text(GameObject& parent, std::string name, std::string text, const UiPlace& place, int font_size) {
  GameObject& o = parent.add_child(std::move(name));
  place_on(o, place);
  auto& t = o.add<Text>();
  t.text = std::move(text);
  t.font_size = font_size;
  return t;
}

Image& ui_image(GameObject& parent, std::string name, std::string sprite, const UiPlace& place, bool active) {
  GameObject& o = parent.add_child(std::move(name), active);
  place_on(o, place);
  auto& image = o.add<Image>();
  image.sprite = std::move(sprite);
  return image;
}

Button& ui_button(GameObject& parent, std::string name, std::string label, const UiPlace& place,
                  std::string operation, std::function<void()> fn, bool active) {
  GameObject& o = parent.add_child(std::move(name), active);
  place_on(o, place).color = kButtonColour;
  auto& button = o.add<Button>();
  button.bind(std::move(operation), std::move(fn));
  ui_text(o, "Label", std::move(label), fill(), 22);
  return button;
}

// Reuses a UiLook already on the object, so restyling replaces the kind instead of stacking a
// second component.
GameObject& with_look(GameObject& o, LookKind kind) {
  if (UiLook* look = o.get<UiLook>()) look->kind = kind;
  else o.add<UiLook>().kind = kind;
  return o;
}

// Relies on the UiRect that ui_button adds. A later outline_button changes the kind but keeps this
// colour.
Button& accent_button(Button& b) {
  with_look(b.object(), LookKind::Accent);
  b.object().get<UiRect>()->color = kAccentColour;
  return b;
}

Button& outline_button(Button& b) {
  with_look(b.object(), LookKind::Outline);
  return b;
}

Button& back_step(Button& b) {
  b.object().add<BackButton>();
  return b;
}

Button& tab_step(Button& b) {
  b.object().add<TabButton>();
  return b;
}

// Returns the backdrop, not the card, so switching the result off hides both; use card_of to reach
// the card. The title hangs from the card's top edge, inset by 24 and 52 high.
GameObject& ui_card_panel(GameObject& parent, std::string name, glm::vec2 size, std::string title, bool active) {
  GameObject& backdrop = ui_panel(parent, std::move(name), fill(), {0.0f, 0.0f, 0.0f, 0.62f}, active);
  with_look(backdrop, LookKind::Backdrop);
  GameObject& card = ui_panel(backdrop, "Card", box({0.5f, 0.5f}, size), {0.11f, 0.13f, 0.18f, 0.97f});
  with_look(card, LookKind::Card);
  ui_text(card, "Title", std::move(title), UiPlace{{0.0f, 1.0f}, {1.0f, 1.0f}, {24.0f, -76.0f}, {-24.0f, -24.0f}}, 36);
  return backdrop;
}

// Searches direct children only, and returns its argument when none is named "Card", so a panel
// without a card can be passed too.
GameObject& card_of(GameObject& backdrop) {
  for (const auto& child : backdrop.children())
    if (child->name() == "Card") return *child;
  return backdrop;
}

}  // namespace cb::scenes
