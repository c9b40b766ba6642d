#pragma once
// Ambient traffic: cars tagged "Car" looping along a stretch of a level, down the oncoming lane
// and back up a street behind the buildings, never in the bus's lane. A car's trigger reaches
// just into the bus's lane, so a passing bus hears its horn. Cars are solid and wait while the
// bus stands in their way; the streets they leave the main road by are paved.

#include "level/off_road_watch.h"

#include <vector>

namespace cb {
class GameObject;
}

namespace cb::scenes {

class Palette;
struct LevelLayout;

/// Adds the level's cars under `traffic_root` (the scene's traffic, switched off on weak devices)
/// and the streets of their loops under `level_root`; the cars wait for the selected one of `buses`
/// and drive only while `level_root` is active.
void add_traffic(GameObject& traffic_root, GameObject& level_root, const LevelLayout& level,
                 const std::vector<GameObject*>& buses, Palette& palette);

/// The streets of the level's traffic loops off the main road, with their verges.
std::vector<OffRoadWatch::Strip> traffic_streets(const LevelLayout& level);

}  // namespace cb::scenes
