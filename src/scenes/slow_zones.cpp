/*
 * Turns the stop and each toll barrier into a stretch ending there, stop first, so the list isn't
 * necessarily sorted by distance; starts clamp to zero.
 */
#include "scenes/slow_zones.h"

#include "scenes/level_layout.h"
#include "score/drive_weights.h"

#include <algorithm>

namespace cb::scenes {

std::vector<SlowStretch> slow_stretches(const LevelLayout& level) {
  std::vector<SlowStretch> out;
  const float line = level.stop.distance + kStopLineAhead;
  out.push_back({std::max(0.0f, line - score::kStopApproach), line});
  for (float barrier : level.toll_plazas) out.push_back({std::max(0.0f, barrier - score::kTollApproach), barrier});
  return out;
}

}  // namespace cb::scenes
