/*
 * Turns distances from a screen edge into the centre offsets that box() takes, and builds icons
 * and icon buttons on top of such places.
 */
#include "scenes/hud_kit.h"

#include "platform/object.h"

namespace cb::scenes {

namespace {
// Works on one axis: a 64-pixel icon 24 from the edge gets 56 at anchor 0 and -56 at anchor 1.
float side(float anchor, float size, float from) {
  if (anchor < 0.5f) return from + size / 2.0f;
  if (anchor > 0.5f) return -(from + size / 2.0f);
  return from;
}
}  // namespace

UiPlace corner(glm::vec2 anchor, glm::vec2 size, glm::vec2 from) {
  return box(anchor, size, {side(anchor.x, size.x, from.x), side(anchor.y, size.y, from.y)});
}

Icon& ui_icon(GameObject& parent, std::string name, IconKind kind, const UiPlace& place, const glm::vec4& colour) {
  GameObject& o = parent.add_child(std::move(name));
  auto& rect = o.add<UiRect>();
  rect.anchor_min = place.anchor_min;
  rect.anchor_max = place.anchor_max;
  rect.offset_min = place.offset_min;
  rect.offset_max = place.offset_max;
  auto& icon = o.add<Icon>();
  icon.kind = kind;
  icon.color = colour;
  return icon;
}

Button& icon_button(GameObject& parent, std::string name, IconKind kind, std::string tip, const UiPlace& place,
                    std::string operation, std::function<void()> fn, bool active) {
  // The label is left empty because the icon, added afterwards as a child named "Icon", takes its
  // place; callers find it by that name to recolour it.
  Button& b = ui_button(parent, std::move(name), "", place, std::move(operation), std::move(fn), active);
  ui_icon(b.object(), "Icon", kind, fill());
  b.object().add<Tooltip>().text = std::move(tip);
  return b;
}

}  // namespace cb::scenes
