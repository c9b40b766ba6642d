/*
 * Reads the saved mode-two count once at start, held to the mode's range, and hands it to the
 * shared button dressing.
 */
#include "menu/level_lock_images_m2.h"

#include "menu/level_locks_m2.h"
#include "menu/level_progress.h"
#include "platform/engine.h"
#include "state/saved_keys.h"

namespace cb {

void LevelLockImagesM2::on_start() {
  unlock(saved_open_levels(engine().store(), keys::Levels, LevelLocksM2::kModeTwoLevels));
}

void LevelLockImagesM2::unlock(int a) { unlock_level_buttons(LevelsM2, a); }

}  // namespace cb
