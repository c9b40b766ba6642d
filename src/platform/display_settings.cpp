/*
 * Chooses the closest size from a list by total pixel difference.
 */
#include "platform/display_settings.h"

#include <cstdlib>
#include <limits>

namespace cb {

Resolution nearest_resolution(const std::vector<Resolution>& offered, Resolution wanted) {
  Resolution best = wanted;
  int best_gap = std::numeric_limits<int>::max();
  for (const Resolution& r : offered) {
    const int gap = std::abs(r.width - wanted.width) + std::abs(r.height - wanted.height);
    // Strictly less, so of two equally near sizes the earlier in the list wins.
    if (gap < best_gap) {
      best = r;
      best_gap = gap;
    }
  }
  return best;
}

}  // namespace cb
