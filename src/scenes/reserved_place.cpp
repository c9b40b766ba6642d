/*
 * Walks the direct children in order, counting only name matches, so index 1 gives the second one.
 */
#include "scenes/reserved_place.h"

#include "platform/object.h"

namespace cb::scenes {

GameObject& reserved_place(GameObject& level_root, std::string_view name, std::size_t index) {
  std::size_t seen = 0;
  for (const auto& child : level_root.children())
    if (child->name() == name && seen++ == index) return *child;
  return level_root;
}

}  // namespace cb::scenes
