/*
 * Fits a text to a box in two stages: fit_text lowers the font height in proportion to the
 * overflow, and shortened drops letters from the end until the rest and an ellipsis fit.
 */
#include "app/window/text_fit.h"

#include "app/window/text.h"
#include "platform/utf8.h"

#include <algorithm>

namespace cb::app {

namespace {
constexpr const char* kEllipsis = "\xE2\x80\xA6";
}  // namespace

std::string shortened(const Font& font, const std::string& text, float width, float px) {
  if (font.measure(text, px).x <= width) return text;
  std::size_t end = text.size();
  while (end > 0) {
    end = utf8_prev(text, end);
    std::string s = text.substr(0, end);
    // No space left dangling before the ellipsis.
    while (!s.empty() && s.back() == ' ') s.pop_back();
    s += kEllipsis;
    if (font.measure(s, px).x <= width) return s;
  }
  return kEllipsis;
}

FittedText fit_text(const Font& font, const std::string& text, glm::vec2 room, float px, float min_px, bool shorten) {
  // A text asked for below the minimum keeps its own size as the floor, so fitting never enlarges
  // it.
  const float floor = std::min(px, min_px);
  glm::vec2 size = font.measure(text, px);
  // Text 200 wide at 20 px in 150 of room goes to 15 px, or to the floor if that is higher.
  if (size.x > room.x && size.x > 0.0f) px = std::max(floor, px * room.x / size.x);
  size = font.measure(text, px);
  if (size.y > room.y * 1.25f && size.y > 0.0f) px = std::max(floor, px * room.y * 1.25f / size.y);
  if (shorten && font.measure(text, px).x > room.x) return {shortened(font, text, room.x, px), px};
  return {text, px};
}

}  // namespace cb::app
