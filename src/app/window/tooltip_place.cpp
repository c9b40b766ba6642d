/*
 * Tries four places round a control for its tooltip and returns the first that covers no other
 * control. Each place is pushed back onto the screen and then tested against the control's own
 * box.
 */
#include "app/window/tooltip_place.h"

#include <algorithm>

namespace cb::app {

namespace {

// Boxes that only share an edge do not overlap, as the comparisons are strict.
bool overlap(const ScreenBox& a, const ScreenBox& b) {
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

bool covers_a_control(const UiLayout& layout, const GameObject* control, const ScreenBox& b) {
  for (const UiElement& e : layout.elements) {
    const GameObject* other = control_of(e.object);
    if (other && other != control && overlap(e.box, b)) return true;
  }
  return false;
}

}  // namespace

ScreenBox tooltip_box(const UiLayout& layout, const GameObject* control, const ScreenBox& at, glm::vec2 size, float pad) {
  const glm::vec2 centre = at.centre();
  const glm::vec2 corners[] = {
      {at.max.x + pad, centre.y - size.y / 2.0f},           // right
      {at.min.x - pad - size.x, centre.y - size.y / 2.0f},  // left
      {centre.x - size.x / 2.0f, at.min.y - pad - size.y},  // above
      {centre.x - size.x / 2.0f, at.max.y + pad},           // below
  };
  // Each place slides along the screen's edge to stay on it, but never onto the control itself.
  const glm::vec2 room = glm::max(layout.screen - size, glm::vec2(0.0f));
  ScreenBox first{};
  bool have_first = false;
  for (const glm::vec2 c : corners) {
    const glm::vec2 min = glm::clamp(c, glm::vec2(0.0f), room);
    const ScreenBox b{min, min + size};
    // Near a screen edge the clamp can push the box back over its own control; such a place is
    // dropped.
    if (overlap(b, at)) continue;
    if (!have_first) {
      first = b;
      have_first = true;
    }
    if (!covers_a_control(layout, control, b)) return b;
  }
  // With every usable place covering some control, the earliest one wins.
  if (have_first) return first;
  const glm::vec2 min = glm::clamp(corners[0], glm::vec2(0.0f), room);
  return {min, min + size};
}

}  // namespace cb::app
