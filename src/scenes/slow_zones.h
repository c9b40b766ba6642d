#pragma once
// The stretches of a level's road where the driving score asks for the slow-zone limit: the last
// metres before the stop line and before each toll barrier. A speed sign stands where each starts.

#include <vector>

namespace cb::scenes {

struct LevelLayout;

/// A parked bus's nose stands this far past the bay's centre.
inline constexpr float kStopLineAhead = 6.0f;

/// Metres along the route, `from` < `to`.
struct SlowStretch {
  float from = 0.0f;
  float to = 0.0f;
};

std::vector<SlowStretch> slow_stretches(const LevelLayout& level);

}  // namespace cb::scenes
