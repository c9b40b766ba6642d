/*
 * Each activation reports LevelNumberM2 as completed, under mode two's own key, so the modes
 * progress separately.
 */
#include "menu/level_locks_m2.h"

#include "menu/level_progress.h"
#include "menu/main_menu.h"
#include "platform/engine.h"
#include "state/saved_keys.h"

namespace cb {

void LevelLocksM2::on_enabled() {
  record_level_progress(engine().store(), keys::Levels, MainMenu::LevelNumberM2, kModeTwoLevels);
}

}  // namespace cb
