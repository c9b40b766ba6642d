#pragma once
// The volumes along a level's route that the stop controller reacts to: highway stretches
// ("maxSpeed"), water beside the road ("water"), guide arrows ("arrows"), traffic-noise zones
// ("Traffic_sound", first child the noise), and the reserved places of toll plazas and fuel stops.

#include "scenes/level_layout.h"

namespace cb {
class GameObject;
}

namespace cb::scenes {

class Palette;

/// Each highway's volume, with the direction sign where it starts.
void add_highways(GameObject& level_root, const LevelLayout& level, Palette& palette, LayoutMode mode = LayoutMode::One);
/// How a level's water moves: the open sea of a coast, or a river or lake.
enum class WaterMotion { Sea, River };
void add_water(GameObject& level_root, const LevelLayout& level, Palette& palette, WaterMotion motion);
void add_arrows(GameObject& level_root, const LevelLayout& level, Palette& palette);
void add_traffic_sounds(GameObject& level_root, const LevelLayout& level);
/// "TollPlaza" and "FuelStop" objects: a place and a heading, where the prefabs build them.
void add_reserved_places(GameObject& level_root, const LevelLayout& level);

}  // namespace cb::scenes
