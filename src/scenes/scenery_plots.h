#pragma once
// Helpers of the scenery builders that place things in plots along a route: a small deterministic
// dice (a level looks the same every time it loads) and the tests that keep plots clear of marks
// and stretches.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace cb::scenes {

class Dice {
 public:
  explicit Dice(std::uint32_t seed) : state_(seed * 2654435761u + 1u) {}
  float between(float lo, float hi) {
    state_ = state_ * 1664525u + 1013904223u;
    return lo + (hi - lo) * static_cast<float>(state_ >> 8) / static_cast<float>(1u << 24);
  }

 private:
  std::uint32_t state_;
};

/// `s` lies within `clear` metres of one of `marks`.
inline bool near_any(float s, const std::vector<float>& marks, float clear) {
  return std::any_of(marks.begin(), marks.end(), [&](float m) { return std::abs(s - m) < clear; });
}

/// `s` lies inside the stretch `r` or within `clear` metres of it.
template <class Range>
bool within(float s, const Range& r, float clear) {
  return s > r.from - clear && s < r.to + clear;
}

}  // namespace cb::scenes
