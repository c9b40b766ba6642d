#pragma once
// The river a bridge crosses, shared by the ground (which leaves a hole for it, so the water lies
// below the deck) and the bridge (deck, parapets, piers, the water and its banks). Lateral
// distances are from the route, positive to the right; "along" runs with the road.

#include "scenes/level_layout.h"

#include <glm/glm.hpp>

#include <vector>

namespace cb::scenes {

inline constexpr float kRiverReach = 160.0f;   ///< m the river runs out on each side of a bridge
inline constexpr float kRiverEdge = 12.0f;     ///< m from the lane centre to the water that fails
inline constexpr float kBridgeBearing = 2.0f;  ///< m of deck on the bank at each end of the river
inline constexpr float kRiverSurface = -2.0f;  ///< height of the water under a bridge

struct RiverCut {
  glm::vec3 centre{0.0f};  ///< on the route, at the bridge's middle
  glm::vec3 along{0.0f, 0.0f, 1.0f};
  float half_length = 0.0f;  ///< along the road, from the centre to each bank
  float left = 0.0f;         ///< lateral extent of the water, left (negative) and right
  float right = 0.0f;
  /// The ground has a hole for it and the water lies low; otherwise (a river crossing at an angle
  /// to the level's first) the water lies on the ground.
  bool sunk = false;
};

/// One per bridge of the level, in its order.
std::vector<RiverCut> river_cuts(const LevelLayout& level);

/// A rectangle of ground in a frame: `across` (local x) and `along` (local z) ranges.
struct GroundRect {
  float x0, x1, z0, z1;
};

/// `bounds` less `holes` (all in one frame), as rectangles that do not overlap.
std::vector<GroundRect> ground_around(const GroundRect& bounds, const std::vector<GroundRect>& holes);

/// The hole of `cut` in the frame of `frame` (its centre the origin, x to the right of its road).
GroundRect hole_in_frame(const RiverCut& cut, const RiverCut& frame);

}  // namespace cb::scenes
