#pragma once
// What the bus drives through and past: the ground, the road along the route with its pavements,
// and buildings along the town stretches (solid, so the bus cannot drive through them). The
// ground ends in a solid barrier all round, so no bus ever leaves it.

#include "level/off_road_watch.h"

#include <vector>

namespace cb {
class GameObject;
}

namespace cb::scenes {

class Palette;
struct LevelLayout;

void add_ground_and_road(GameObject& level_root, const LevelLayout& level, Palette& palette);
void add_buildings(GameObject& level_root, const LevelLayout& level, Palette& palette);

/// Metres of verge beyond each pavement that still count as the road.
inline constexpr float kVergeWidth = 3.0f;
/// The road along the route, pavements and verge included, as strips.
std::vector<OffRoadWatch::Strip> road_strips(const LevelLayout& level);

}  // namespace cb::scenes
