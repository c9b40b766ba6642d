#pragma once
// What playing without a pointer shows: the focus ring round the focused control, the on-screen
// keyboard a gamepad types with, the hints that name the keys or buttons of the device used last,
// and the card that says a lost gamepad paused the level.

#include "app/window/ui_draw.h"
#include "platform/on_screen_keyboard.h"
#include "platform/ui_focus.h"

#include <string>
#include <utility>
#include <vector>

namespace cb::app {

/// The ring: 3 px (at 720p) in the accent colour, just outside `box`, between a light band and a
/// dark edge so it shows on an accent button as well.
void draw_focus_ring(UiBatch& ui, const ScreenBox& box, float k);

/// The box the keyboard takes at the bottom of the widget area of `screen`.
ScreenBox keyboard_box(glm::vec2 screen, float k);
void draw_on_screen_keyboard(UiBatch& ui, const OnScreenKeyboard& keyboard, glm::vec2 screen, float k);

/// A hint: the key or button, and what it does.
using Hint = std::pair<std::string, std::string>;
/// The hints of a screen: select, back when it has a back button, tabs when it has tabs, for the
/// device used last; the keyboard's own while it is open.
std::vector<Hint> focus_hints(NavDevice device, bool back, bool tabs, bool keyboard);
/// Draws the hints in a row at the left end of the bottom strip.
void draw_hints(UiBatch& ui, const std::vector<Hint>& hints, glm::vec2 screen, float k);

/// The line over a pause card when the gamepad went.
inline constexpr const char* kPadLostText = "Gamepad disconnected: reconnect it or press Resume";
void draw_pad_lost(UiBatch& ui, glm::vec2 screen, float k);

}  // namespace cb::app
