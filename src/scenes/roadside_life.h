#pragma once
// What moves along a level's roads besides the traffic: yards with a car that waits to pull out
// while the bus passes, windmills, a turning shop sign and fans, the street lights of the country
// roads, and the bus's marker for the minimap.

#include "scenes/level_layout.h"

#include <vector>

namespace cb {
class GameObject;
class Scene;
}  // namespace cb

namespace cb::scenes {

class Palette;

/// Distances along the route of the yards right of the road, where a car waits to pull out; the
/// plots there stay free of buildings, trees and fences.
std::vector<float> yard_spots(const LevelLayout& level, LayoutMode mode);
/// The yards, each with its asphalt and a car circling it that stands while the bus is in its way.
void add_yards(GameObject& level_root, const LevelLayout& level, LayoutMode mode, Palette& palette);
/// Windmills on country levels, a turning sign in town, fans by the sheds.
void add_ornaments(GameObject& level_root, const LevelLayout& level, LayoutMode mode, Palette& palette);
/// Mode two's street lights: at the level's start and finish and by its bridges.
void add_country_lights(GameObject& level_root, const LevelLayout& level, Palette& palette);
/// The shading of the street lights' pools by the scene's light.
void add_light_pools(Scene& scene, Palette& palette);
/// The selected bus's minimap marker, 75 m up.
GameObject& add_bus_marker(Scene& scene, const std::vector<GameObject*>& buses);

}  // namespace cb::scenes
