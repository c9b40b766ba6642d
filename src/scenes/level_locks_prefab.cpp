/*
 * Adds the recorder component for one mode to a given completion panel and hands back a reference
 * to it.
 */
#include "scenes/level_locks_prefab.h"

#include "menu/level_locks.h"
#include "menu/level_locks_m2.h"
#include "platform/object.h"

namespace cb::scenes {

LevelLocks& add_level_locks(GameObject& complete_panel) { return complete_panel.add<LevelLocks>(); }

LevelLocksM2& add_level_locks_m2(GameObject& complete_panel) { return complete_panel.add<LevelLocksM2>(); }

}  // namespace cb::scenes
