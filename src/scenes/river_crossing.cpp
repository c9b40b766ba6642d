#include "scenes/river_crossing.h"

#include "scenes/road_plan.h"
#include "scenes/route_geometry.h"

#include <algorithm>
#include <cmath>

namespace cb::scenes {

namespace {
constexpr float kParallel = 0.9999f;  // cosine: crossings this close to the first one's line
}

std::vector<RiverCut> river_cuts(const LevelLayout& level) {
  std::vector<RiverCut> cuts;
  for (const RouteRange& span : level.bridges) {
    const RouteSpot spot = route_at(level.route, (span.from + span.to) / 2.0f);
    RiverCut cut;
    cut.centre = spot.position;
    cut.along = spot.direction;
    cut.half_length = (span.to - span.from) / 2.0f - kBridgeBearing;
    // The water either side starts kRiverEdge off the lane centre (the left side measured from
    // the far kerb's mirror) and runs kRiverReach out.
    cut.left = -kRiverEdge + 2.0f * kRoadCentre - kRiverReach;
    cut.right = kRiverEdge + kRiverReach;
    cut.sunk = cuts.empty() || std::abs(glm::dot(cut.along, cuts.front().along)) > kParallel;
    cuts.push_back(cut);
  }
  return cuts;
}

GroundRect hole_in_frame(const RiverCut& cut, const RiverCut& frame) {
  const glm::vec3 d = cut.centre - frame.centre;
  const float x = glm::dot(d, right_of(frame.along)), z = glm::dot(d, frame.along);
  const bool same_way = glm::dot(cut.along, frame.along) > 0.0f;
  const float left = same_way ? cut.left : -cut.right, right = same_way ? cut.right : -cut.left;
  return {x + left, x + right, z - cut.half_length, z + cut.half_length};
}

std::vector<GroundRect> ground_around(const GroundRect& bounds, const std::vector<GroundRect>& holes) {
  std::vector<float> cuts{bounds.z0, bounds.z1};
  for (const GroundRect& h : holes)
    for (float z : {h.z0, h.z1}) cuts.push_back(std::clamp(z, bounds.z0, bounds.z1));
  std::sort(cuts.begin(), cuts.end());
  cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
  std::vector<GroundRect> out;
  for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
    const float z0 = cuts[i], z1 = cuts[i + 1], mid = (z0 + z1) / 2.0f;
    // The holes across this band, in order across it; the ground is what lies between them.
    std::vector<std::pair<float, float>> gaps;
    for (const GroundRect& h : holes)
      if (h.z0 <= mid && mid <= h.z1) gaps.emplace_back(h.x0, h.x1);
    std::sort(gaps.begin(), gaps.end());
    float x = bounds.x0;
    for (const auto& [a, b] : gaps) {
      if (a > x) out.push_back({x, std::min(a, bounds.x1), z0, z1});
      x = std::max(x, b);
      if (x >= bounds.x1) break;
    }
    if (x < bounds.x1) out.push_back({x, bounds.x1, z0, z1});
  }
  // Bands one after another with the same breadth make one rectangle.
  std::vector<GroundRect> merged;
  for (const GroundRect& r : out) {
    auto same = std::find_if(merged.begin(), merged.end(), [&](const GroundRect& m) {
      return m.z1 == r.z0 && m.x0 == r.x0 && m.x1 == r.x1;
    });
    if (same != merged.end())
      same->z1 = r.z1;
    else
      merged.push_back(r);
  }
  return merged;
}

}  // namespace cb::scenes
