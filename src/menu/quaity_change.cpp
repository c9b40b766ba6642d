/*
 * Turns the device's memory into one of four quality levels with a table scan, once at scene
 * start.
 */
#include "menu/quaity_change.h"

#include "platform/engine.h"

#include <limits>

namespace cb {

namespace {

struct QualityRow {
  int min_mb;
  int max_mb;
  int level;
};
// The gaps at 2500, 3500 and 4500 MB are part of the table.
constexpr QualityRow kQualityRows[] = {
    {4501, std::numeric_limits<int>::max(), 3},
    {3501, 4499, 2},
    {2501, 3499, 1},
    {std::numeric_limits<int>::min(), 2499, 0},
};

}  // namespace

int QuaityChange::level_for(int memory_mb) {
  // Both bounds are inclusive: 3499 gives level 1, 3501 gives level 2, and 3500 fits no row.
  for (const QualityRow& row : kQualityRows)
    if (memory_mb >= row.min_mb && memory_mb <= row.max_mb) return row.level;
  return -1;
}

void QuaityChange::on_start() {
  const int level = level_for(engine().device().memory_mb());
  if (level >= 0) engine().quality().set_level(level, false);
}

}  // namespace cb
