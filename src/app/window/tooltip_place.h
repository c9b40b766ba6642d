#pragma once
// Where a control's tooltip goes: beside it on the right, else on the left, above or below,
// the first of these that stays on the screen and covers no other control.

#include "app/window/ui_layout.h"

namespace cb::app {

/// A tooltip of `size` pixels for `control`, laid out at `at`, `pad` pixels away from it.
ScreenBox tooltip_box(const UiLayout& layout, const GameObject* control, const ScreenBox& at, glm::vec2 size, float pad);

}  // namespace cb::app
