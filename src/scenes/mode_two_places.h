#pragma once
// Mode two's places along a level's route, from its layout: the road blocks ("m2L1SC" volume, the
// closed road beyond the junction and its barrier), the flight volumes ("m2L2SC"), the animal and
// snow volumes ("animals_sound", "start_snow"), the bridges (the "ON_WATER" deck over a river
// whose water, "water", fails the level), and the country scenery that stands in for the city's
// buildings: fields, trees, farms and hills.

#include <glm/glm.hpp>

namespace cb {
class GameObject;
}

namespace cb::scenes {

class Palette;
struct LevelLayout;

void add_mode_two_places(GameObject& level_root, const LevelLayout& level, Palette& palette);
/// Where the farm of a level with animal sounds stands: back from the road, left of the route a
/// little after the first animal volume.
glm::vec3 farm_spot(const LevelLayout& level);
/// Trees, hills, the farm and cottages along the road; the cottages' walls take one of the level's
/// first `wall_materials` facade materials each, in turn.
void add_country_scenery(GameObject& level_root, const LevelLayout& level, Palette& palette, int wall_materials = 1);

}  // namespace cb::scenes
