#pragma once
// How a text is made to fit its box: drawn smaller down to the minimum text size and, for the
// names a player chose, shortened with an ellipsis below that; never squeezed under the minimum.
// The drawing and the layout check share it, so what the check passes is what the screen shows.

#include <glm/glm.hpp>

#include <string>

namespace cb::app {

class Font;

/// The smallest text drawn, in pixels at 720p (scaled with the screen's height).
inline constexpr float kMinTextSize = 14.0f;

struct FittedText {
  std::string text;  ///< the text, or its shortened form ending in an ellipsis
  float px = 0.0f;   ///< the height it is drawn at
};

/// `text` at `px` in a box of `room` pixels: smaller while it is too wide or too tall, but no
/// smaller than `min_px`; when it is still too wide and `shorten`, cut at a letter and ended with
/// an ellipsis.
FittedText fit_text(const Font& font, const std::string& text, glm::vec2 room, float px, float min_px, bool shorten);

/// `text` cut at a letter and ended with an ellipsis so that it is at most `width` wide at `px`
/// (the text itself when it fits).
std::string shortened(const Font& font, const std::string& text, float width, float px);

}  // namespace cb::app
