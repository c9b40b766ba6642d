#include "menu/level_lock_images_m2.h"

#include "menu/level_progress.h"
#include "platform/engine.h"
#include "state/saved_keys.h"

namespace cb {

void LevelLockImagesM2::on_start() { unlock(engine().store().GetInt(keys::Levels)); }

void LevelLockImagesM2::unlock(int a) { unlock_level_buttons(LevelsM2, a); }

}  // namespace cb
