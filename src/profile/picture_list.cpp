/*
 * Fits a picture index to its list, and writes sprites and texts to widgets that may be absent.
 */
#include "profile/picture_list.h"

#include "platform/log.h"
#include "platform/ui.h"

#include <string>

namespace cb {

int checked_picture(int index, std::size_t count, std::string_view key) {
  // With 3 pictures, 2 comes back as it is, while 3 or -1 goes on to the log line and 0.
  if (count == 0 || (index >= 0 && static_cast<std::size_t>(index) < count)) return count == 0 ? 0 : index;
  debug_log(std::string(key) + " " + std::to_string(index) + " is not one of the " + std::to_string(count) +
            " pictures; the first is shown");
  return 0;
}

void show_picture(Image* image, const std::vector<std::string>& pictures, int index) {
  // The 0 that checked_picture gives for an empty list stops here too, and the image keeps its
  // sprite.
  if (image && index >= 0 && static_cast<std::size_t>(index) < pictures.size())
    image->sprite = pictures[static_cast<std::size_t>(index)];
}

void show_text(Text* label, const std::string& text) {
  if (label) label->text = text;
}

}  // namespace cb
