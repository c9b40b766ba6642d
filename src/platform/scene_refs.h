#pragma once
// Null-safe access to scene-assigned references. A missing reference or an index outside a list
// is a scene-authoring fault; the game skips it instead of crashing the level.

#include "platform/object.h"

#include <cstddef>
#include <vector>

namespace cb::scene_refs {

/// Activates or deactivates `object` when it is set.
inline void set_active(GameObject* object, bool active) {
  if (object) object->set_active(active);
}

/// Entry `index` of `list`, or nullptr when the index is outside it.
template <class T>
T* entry(const std::vector<T*>& list, int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return nullptr;
  return list[static_cast<std::size_t>(index)];
}

/// Pointer to entry `index` of a list of values, or nullptr when the index is outside it.
template <class T>
const T* entry_of(const std::vector<T>& list, int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return nullptr;
  return &list[static_cast<std::size_t>(index)];
}

/// The first child of `object`, or nullptr when there is no object or no child.
inline GameObject* first_child(const GameObject* object) {
  return object ? object->child(0) : nullptr;
}

}  // namespace cb::scene_refs
