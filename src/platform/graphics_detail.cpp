/*
 * Two table lookups with no shared state: one turns device memory into a quality level, the other
 * a level into drawing limits.
 */
#include "platform/graphics_detail.h"

#include <algorithm>
#include <limits>

namespace cb {

namespace {

constexpr GraphicsDetail kDetail[] = {
    {0.6f, 4.0f, 0.35f, 1},
    {0.8f, 3.5f, 0.6f, 2},
    {0.9f, 3.0f, 0.8f, 3},
    {1.0f, 2.5f, 1.0f, 4},
};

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

const GraphicsDetail& graphics_detail(int level) { return kDetail[std::clamp(level, 0, 3)]; }

int quality_for_memory(int memory_mb) {
  for (const QualityRow& row : kQualityRows)
    if (memory_mb >= row.min_mb && memory_mb <= row.max_mb) return row.level;
  // graphics_detail would clamp this -1 to level 0, so a caller must test for it to notice a gap.
  return -1;
}

}  // namespace cb
