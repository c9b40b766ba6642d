#pragma once
// The pass clock for --pass-times: where a window frame's time goes. Each mark finishes the GPU's
// queued work and books the wall-clock and processor time since the previous mark to a named
// pass; the report gives every pass's per-frame median. Finishing after each pass stops the
// software rasteriser from overlapping passes, so the frame as a whole runs slower under it.

#include "app/window/frame_times.h"

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace cb::app {

class PassClock {
 public:
  /// A frame starts: what ran before is nobody's.
  void begin_frame();
  /// Books the time since the last mark (or the frame's start) to `pass`.
  void mark(std::string_view pass);
  /// Ends the frame: each pass seen in it gets one sample.
  void end_frame();
  /// One line per pass, in the order first seen: "pass NAME over N frames: median W ms wall, C ms cpu".
  std::vector<std::string> report() const;

  /// Books a frame's sample by hand (the clock's own arithmetic, for tests).
  void add(std::string_view pass, double wall_ms, double cpu_ms);

 private:
  struct Pass {
    std::string name;
    FrameTimes wall, cpu;
    double frame_wall = 0.0, frame_cpu = 0.0;
    bool seen = false;
  };
  Pass& pass(std::string_view name);
  void stamp();

  std::vector<Pass> passes_;
  std::chrono::steady_clock::time_point wall_{};
  double cpu_ms_ = 0.0;
};

}  // namespace cb::app
