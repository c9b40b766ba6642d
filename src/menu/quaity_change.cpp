/*
 * Looks up a quality level by device memory at scene start and applies it unless the lookup gives
 * -1.
 */
#include "menu/quaity_change.h"

#include "platform/engine.h"
#include "platform/graphics_detail.h"

namespace cb {

int QuaityChange::level_for(int memory_mb) { return quality_for_memory(memory_mb); }

void QuaityChange::on_start() {
  const int level = level_for(engine().device().memory_mb());
  if (level >= 0) engine().quality().set_level(level, false);
}

}  // namespace cb
