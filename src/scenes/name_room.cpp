/*
 * Turns an input field's text and cap into a short status line, refreshed on enabling and on every
 * update, with words and colour following the same precedence: cut, then full, then room left.
 */
#include "scenes/name_room.h"

#include "platform/ui.h"
#include "platform/utf8.h"

#include <algorithm>
#include <string>

namespace cb::scenes {

namespace {
constexpr glm::vec4 kRoom{0.75f, 0.80f, 0.88f, 1.0f};
constexpr glm::vec4 kFull{0.98f, 0.66f, 0.22f, 1.0f};
constexpr glm::vec4 kCut{1.0f, 0.45f, 0.40f, 1.0f};
}  // namespace

std::string NameRoom::words(int used, int limit, int cut) {
  if (cut > 0) return std::to_string(cut) + " not kept";
  const int left = std::max(0, limit - used);
  return left == 0 ? "Full" : std::to_string(left) + " left";
}

void NameRoom::refresh() {
  // An unset pointer, or a limit of zero or less, leaves the label as it was.
  if (!field || !text || field->character_limit <= 0) return;
  const int used = static_cast<int>(utf8_count(field->text));
  text->text = words(used, field->character_limit, field->cut);
  text->color = field->cut > 0 ? kCut : used >= field->character_limit ? kFull : kRoom;
}

}  // namespace cb::scenes
