#pragma once
// The settings panel's row for the rain drops on the screen: the on/off switch and four quality
// buttons, named "RainDrops" and "RainQuality1" to "RainQuality4" for scripts.

namespace cb {
class GameObject;
}

namespace cb::scenes {

/// Adds the row to `panel`, centred on the panel's height fraction `y` (a caption 46 px above it).
void add_rain_drop_row(GameObject& panel, float y);

}  // namespace cb::scenes
