#pragma once
// What the renderer varies with the quality level: how far the cameras see, how small a part may
// be before it is left out, how much rain and snow falls around the eye, and the size of the lens
// drops' buffers. Level 3 and above draw everything as the game was made to look.

namespace cb {

struct GraphicsDetail {
  float draw_distance = 1.0f;     ///< share of each camera's far clip that is drawn
  float smallest_part_px = 2.5f;  ///< parts narrower than this on screen are left out
  float falling_share = 1.0f;     ///< share of the rain streaks and snow flakes drawn
  int rain_drop_quality = 4;      ///< the lens drops' buffer quality, 1 to 4
};

/// The detail drawn at quality level `level` (below 0 counts as 0, above 3 as 3).
const GraphicsDetail& graphics_detail(int level);

/// The quality level for a device with `memory_mb` of memory, or -1 when it falls in one of the
/// table's gaps (at 2500, 3500 and 4500 MB). The one home of that table: the menu and mode two
/// both read it.
int quality_for_memory(int memory_mb);

}  // namespace cb
