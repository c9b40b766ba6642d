#pragma once
// Building blocks of the driving HUD: boxes placed from a screen corner with the 24 px margin,
// vector icons and icon buttons with tooltips.

#include "platform/ui.h"
#include "scenes/ui_kit.h"

#include <functional>
#include <string>

namespace cb::scenes {

/// The margin kept to the screen's edges, in 720p pixels.
inline constexpr float kMargin = 24.0f;

/// A box of `size` whose near edges sit `from` pixels inside the parent's point `anchor`: from
/// the left or right edge for an anchor x of 0 or 1 (and from the bottom or top for y), or moved
/// by `from` from the point for a centre anchor of 0.5.
UiPlace corner(glm::vec2 anchor, glm::vec2 size, glm::vec2 from);

/// An icon in the parent's box (or `place`).
Icon& ui_icon(GameObject& parent, std::string name, IconKind kind, const UiPlace& place, const glm::vec4& colour = glm::vec4(1.0f));

/// A square button drawn as `kind`, named `name`, reporting `operation`; `tip` shows on hover.
Button& icon_button(GameObject& parent, std::string name, IconKind kind, std::string tip, const UiPlace& place,
                    std::string operation, std::function<void()> fn, bool active = true);

}  // namespace cb::scenes
