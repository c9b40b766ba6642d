#pragma once
// Building blocks of the screens: panels, labels, images and buttons laid out with UiRect anchors
// (0..1 of the parent) and pixel offsets at 720p.

#include "platform/ui.h"
#include "platform/ui_looks.h"

#include <glm/glm.hpp>

#include <functional>
#include <string>

namespace cb {
class GameObject;
}

namespace cb::scenes {

struct UiPlace {
  glm::vec2 anchor_min{0.0f};
  glm::vec2 anchor_max{1.0f};
  glm::vec2 offset_min{0.0f};
  glm::vec2 offset_max{0.0f};
};

/// The whole of the parent.
UiPlace fill();
/// A box of `size` pixels centred on the parent's point `anchor` (0..1), moved by `shift` pixels.
UiPlace box(glm::vec2 anchor, glm::vec2 size, glm::vec2 shift = {0.0f, 0.0f});

GameObject& ui_panel(GameObject& parent, std::string name, const UiPlace& place, const glm::vec4& colour,
                     bool active = true);
Text& ui_text(GameObject& parent, std::string name, std::string text, const UiPlace& place, int font_size = 24);
Image& ui_image(GameObject& parent, std::string name, std::string sprite, const UiPlace& place, bool active = true);
/// A button object named `name` with a label child; pressing it runs `fn`, reported as `operation`.
Button& ui_button(GameObject& parent, std::string name, std::string label, const UiPlace& place,
                  std::string operation, std::function<void()> fn, bool active = true);

/// Gives `o` a look the front end draws (accent or outlined button, card, backdrop, ...).
GameObject& with_look(GameObject& o, LookKind kind);
/// A button drawn as the screen's main action.
Button& accent_button(Button& b);
/// A button drawn as a secondary action.
Button& outline_button(Button& b);
/// The screen's own back or close button: Escape and a gamepad's B press it.
Button& back_step(Button& b);
/// One tab of a set: a gamepad's shoulder buttons go from tab to tab.
Button& tab_step(Button& b);

/// A panel's card: a dimmed backdrop named `name` over the whole parent, holding the card
/// ("Card", `size` pixels, centred) with its title; returns the backdrop. Build the card's
/// contents on `card_of(backdrop)`.
GameObject& ui_card_panel(GameObject& parent, std::string name, glm::vec2 size, std::string title, bool active = false);
GameObject& card_of(GameObject& backdrop);

}  // namespace cb::scenes
