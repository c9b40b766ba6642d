#pragma once
// Picking a picture by a saved index. A save can hold any number (an old version, a hand edit), so
// an index outside its list shows the first picture and says so once in the log.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace cb {

class Image;
class Text;

/// `index` when it names one of `count` pictures; otherwise 0, with one log line naming `key`.
/// An empty list answers 0 quietly (nothing to show).
int checked_picture(int index, std::size_t count, std::string_view key);

/// Shows entry `index` (already checked) of `pictures` on `image`; nothing without either.
void show_picture(Image* image, const std::vector<std::string>& pictures, int index);
/// Shows `text` on `label` when there is one.
void show_text(Text* label, const std::string& text);

}  // namespace cb
