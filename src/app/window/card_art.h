#pragma once
// The menus' and panels' own art, drawn in code into the UI batch: the looks of buttons, cards,
// backdrops and tiles, the pictures on mode and level tiles, and the marks on level cards.

#include "app/window/ui_layout.h"
#include "platform/ui_looks.h"

#include <glm/glm.hpp>

namespace cb::app {

class UiBatch;

/// The UI colours by role.
namespace ui_colours {
inline constexpr glm::vec4 kAccent{0.96f, 0.58f, 0.12f, 1.0f};
inline constexpr glm::vec4 kAccentDark{0.78f, 0.42f, 0.05f, 1.0f};
inline constexpr glm::vec4 kPanel{0.11f, 0.13f, 0.18f, 0.97f};
inline constexpr glm::vec4 kPanelEdge{1.0f, 1.0f, 1.0f, 0.12f};
inline constexpr glm::vec4 kBar{0.07f, 0.08f, 0.12f, 0.94f};
inline constexpr glm::vec4 kBackdrop{0.0f, 0.0f, 0.0f, 0.62f};
inline constexpr glm::vec4 kOutline{1.0f, 1.0f, 1.0f, 0.85f};
inline constexpr glm::vec4 kSuccess{0.30f, 0.78f, 0.40f, 1.0f};
inline constexpr glm::vec4 kLocked{0.55f, 0.57f, 0.62f, 1.0f};
}  // namespace ui_colours

/// How a control is shown this frame.
struct ControlState {
  bool usable = true;
  bool hovered = false;
  bool pressed = false;
};

/// Draws the look `kind` in `box` at scale `k` (a dialog dims `screen` behind it), filled with the
/// widget's own `colour` (its look's default when that is clear); `alpha` fades it.
void draw_look(UiBatch& ui, LookKind kind, const ScreenBox& box, const ScreenBox& screen, const glm::vec4& colour,
               const ControlState& control, float k, float alpha);

/// Draws a picture of `kind` filling `box`; `dim` greys it (a locked card).
void draw_picture(UiBatch& ui, PictureKind kind, int variant, const ScreenBox& box, bool dim, float alpha);

/// Draws a card mark (padlock, tick or the next-to-open arrow) in the square centred in `box`.
void draw_mark(UiBatch& ui, CardMarkKind kind, const ScreenBox& box, float alpha);

/// A filled disc.
void draw_disc(UiBatch& ui, glm::vec2 centre, float radius, const glm::vec4& colour, int segments = 20);

}  // namespace cb::app
