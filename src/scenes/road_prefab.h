#pragma once
// What the bus drives through and past: the ground, the road along the route with its pavements,
// and buildings along the town stretches (solid, so the bus cannot drive through them). The
// ground ends in a solid barrier all round, so no bus ever leaves it.

#include "level/off_road_watch.h"
#include "scenes/level_layout.h"

#include <memory>
#include <vector>

namespace cb {
class GameObject;
struct Material;
}

namespace cb::scenes {

class Palette;
struct LevelLayout;

/// The road's strips meet at the bends without a gap; the pavements open where a side street or
/// a yard of `mode`'s layout joins, and the ground opens where a bridge's river runs below it.
void add_ground_and_road(GameObject& level_root, const LevelLayout& level, Palette& palette,
                         LayoutMode mode = LayoutMode::One);
/// Buildings along the town stretches; their walls, windows painted in, take one of
/// `wall_materials` materials of the level (facade_material).
void add_buildings(GameObject& level_root, const LevelLayout& level, Palette& palette, int wall_materials = 3);
/// Wall material `k` of level `level_number`: its name is its level and k.
std::shared_ptr<Material> facade_material(int level_number, int k, Palette& palette);
/// The windows that glow at night, 33 of them: the wall materials of `level_numbers` (as many per
/// level as fill 30 of them) and the kit's three glass materials, in that order.
std::vector<std::shared_ptr<Material>> night_window_materials(const std::vector<int>& level_numbers, Palette& palette);
/// How many wall materials each of `levels` levels takes so that they fill the night list.
int facade_materials_per_level(std::size_t levels);

/// Metres of verge beyond each pavement that still count as the road.
inline constexpr float kVergeWidth = 3.0f;
/// The road along the route, pavements and verge included, as strips.
std::vector<OffRoadWatch::Strip> road_strips(const LevelLayout& level);

}  // namespace cb::scenes
