#pragma once
// Frame-time figures for --frame-times: every frame's time in milliseconds, summarised as the
// median and the 95th percentile.

#include <string>
#include <vector>

namespace cb::app {

class FrameTimes {
 public:
  void add(double milliseconds) { samples_.push_back(milliseconds); }
  std::size_t count() const { return samples_.size(); }
  /// The value below which `share` (0..1) of the frames fall (nearest rank); 0 with no frames.
  double percentile(double share) const;
  double median() const { return percentile(0.5); }
  /// One line: "frame time over N frames: median X ms, 95th percentile Y ms".
  std::string report(const std::string& what = "frame time") const;

 private:
  std::vector<double> samples_;
};

}  // namespace cb::app
