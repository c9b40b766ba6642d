#pragma once
// The layout check a reviewer makes by eye, done by code: every widget a player sees stays on the
// screen and out of the banner strip, no two of them overlap, and no text has to shrink to fit its box. Widgets under a
// dimmed full-screen panel or a dialog card (which dims the screen behind it) are hidden and left out; the parts of one button (its icon and
// its label), a widget and what it sits in, and backdrops (UiRect::backdrop) may overlap. The
// small pictures the cameras draw over the screen (mirror, minimap) count as widgets too, framed
// by a widget of the same box or filling a CameraFrame widget.

#include "app/window/ui_layout.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace cb::app {

class Font;

/// What is wrong with `layout` on a `screen` of that many pixels, one line per fault, naming the
/// objects by their paths. `font`, when loaded, is used to see whether texts fit.
std::vector<std::string> layout_faults(const UiLayout& layout, const std::vector<const Scene*>& scenes,
                                       glm::vec2 screen, const Font* font = nullptr);

/// What is wrong with the texts of `layout` (only `within` and what it holds, when given): a text
/// set under the minimum text size, or one whose words come closer to its box's sides than the
/// text margin, which a reader sees as touching its box, or that would be drawn smaller to fit.
/// A shortened name (Text::shorten) is only held to the minimum size: it ends in an ellipsis.
std::vector<std::string> text_faults(const UiLayout& layout, const Font& font, const GameObject* within = nullptr);

/// What is wrong with keyboard and gamepad focus on the screen `layout` shows (`driving`: a level
/// is being driven, so only a card over it takes focus): a screen with controls must start with
/// exactly one of them focused and visible, and a move in each direction from each control must
/// reach a visible control or stay put, never a hidden one or one off the screen.
std::vector<std::string> focus_faults(const UiLayout& layout, bool driving);

/// The room kept between a text and each side of its box, in pixels at 720p.
inline constexpr float kTextMargin = 4.0f;

/// Whether `o` draws anything on screen (a coloured panel, a picture, words, an icon, a gauge, a
/// control), as opposed to an empty holder.
bool draws_something(const GameObject& o);

}  // namespace cb::app
