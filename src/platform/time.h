#pragma once
// The engine's clock. Scaled time stops at time scale 0; unscaled (real) time never does.

#include <cstdint>

namespace cb {

struct Time {
  double time_scale = 1.0;
  double time = 0.0;            ///< scaled seconds since start
  double unscaled_time = 0.0;   ///< real seconds since start
  double delta = 0.0;           ///< scaled step of the current frame
  double unscaled_delta = 0.0;  ///< real step of the current frame
  double fixed_delta = 0.02;    ///< physics step, in scaled time
  double max_delta = 0.1;       ///< a frame's scaled step is clamped to this
  int max_physics_steps = 8;    ///< cap per frame so a slow frame cannot snowball
  int target_frame_rate = -1;   ///< 0 or less: the display's rate; read by the front end
  std::uint64_t frame_count = 0;
};

}  // namespace cb
