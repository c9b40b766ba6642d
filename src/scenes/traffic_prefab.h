#pragma once
// Ambient traffic: cars tagged "Car" looping along a stretch of a level, down the oncoming lane
// and back up a street behind the buildings, never in the bus's lane. A car's trigger reaches
// just into the bus's lane, so a passing bus hears its horn.

namespace cb {
class GameObject;
}

namespace cb::scenes {

class Palette;
struct LevelLayout;

/// Adds the level's cars under `traffic_root` (the scene's traffic, switched off on weak devices).
void add_traffic(GameObject& traffic_root, const LevelLayout& level, Palette& palette);

}  // namespace cb::scenes
