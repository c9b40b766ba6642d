/*
 * Each activation reports LevelNumber as completed; replaying an earlier level leaves the saved
 * count as it is.
 */
#include "menu/level_locks.h"

#include "menu/level_progress.h"
#include "menu/main_menu.h"
#include "platform/engine.h"
#include "state/saved_keys.h"

namespace cb {

void LevelLocks::on_enabled() {
  record_level_progress(engine().store(), keys::levels, MainMenu::LevelNumber, kModeOneLevels);
}

}  // namespace cb
