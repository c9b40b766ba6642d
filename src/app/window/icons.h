#pragma once
// The HUD's icons, drawn as flat vector shapes (discs, rings, bars, triangles) straight into the
// UI batch, so they stay sharp at any window size and need no pictures.

#include "app/window/ui_layout.h"
#include "platform/ui.h"

#include <glm/glm.hpp>

namespace cb::app {

class UiBatch;

/// Draws `kind` in the largest square centred in `box`, in `colour`.
void draw_icon(UiBatch& ui, IconKind kind, const ScreenBox& box, const glm::vec4& colour);

/// A round gauge in `box`: a dark ring over 270° with the share `fill` (0..1) lit in `colour`.
void draw_dial(UiBatch& ui, const ScreenBox& box, float fill, const glm::vec4& colour);

}  // namespace cb::app
