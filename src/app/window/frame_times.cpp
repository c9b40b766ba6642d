/*
 * Keeps the raw samples and sorts a copy for each percentile asked for, so the recorded order
 * stays as it was.
 */
#include "app/window/frame_times.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace cb::app {

double FrameTimes::percentile(double share) const {
  if (samples_.empty()) return 0.0;
  std::vector<double> sorted = samples_;
  std::sort(sorted.begin(), sorted.end());
  // With 4 frames, a share of 0.5 gives rank 2 and index 1, the lower middle value.
  const double rank = std::ceil(std::clamp(share, 0.0, 1.0) * static_cast<double>(sorted.size()));
  const std::size_t index = rank < 1.0 ? 0 : static_cast<std::size_t>(rank) - 1;
  return sorted[std::min(index, sorted.size() - 1)];
}

std::string FrameTimes::report(const std::string& what) const {
  char line[160];
  std::snprintf(line, sizeof line, "%s over %zu frames: median %.1f ms, 95th percentile %.1f ms", what.c_str(),
                samples_.size(), median(), percentile(0.95));
  return line;
}

}  // namespace cb::app
