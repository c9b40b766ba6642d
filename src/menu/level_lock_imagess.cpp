/*
 * Reads the saved mode-one count once at start, held to the mode's range, and hands it to the
 * shared button dressing.
 */
#include "menu/level_lock_imagess.h"

#include "menu/level_locks.h"
#include "menu/level_progress.h"
#include "platform/engine.h"
#include "state/saved_keys.h"

namespace cb {

void LevelLockImagess::on_start() {
  unlock(saved_open_levels(engine().store(), keys::levels, LevelLocks::kModeOneLevels));
}

void LevelLockImagess::unlock(int a) { unlock_level_buttons(levels, a); }

}  // namespace cb
