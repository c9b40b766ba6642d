#pragma once
// What the bus drives through and past: the ground, the road along the route with its pavements,
// and buildings along the town stretches (solid, so the bus cannot drive through them).

namespace cb {
class GameObject;
}

namespace cb::scenes {

class Palette;
struct LevelLayout;

void add_ground_and_road(GameObject& level_root, const LevelLayout& level, Palette& palette);
void add_buildings(GameObject& level_root, const LevelLayout& level, Palette& palette);

}  // namespace cb::scenes
