#pragma once
// The level scene's weather: the sun light and its five places, the five skies with their fog and
// light colours, the rain and snow on the driving camera, the level-start pick (`GameScene`) and
// the player's weather panel (`Weather_change`): a toggle in the HUD's left column, under the
// cabin button, opening a bar of five preset buttons beneath it.

#include <memory>
#include <vector>

namespace cb {
class GameObject;
class GameScene;
class Scene;
class Weather_change;
struct Material;
}  // namespace cb

namespace cb::scenes {

struct HudParts;
struct LevelLayouts;
class Palette;

struct WeatherParts {
  Weather_change* panel = nullptr;
  GameScene* pick = nullptr;
  GameObject* sun = nullptr;  ///< the directional light
};

/// Builds it all. `night` are the building materials that glow at night; the camera gets "Rain"
/// and "Snow" children (inactive) unless it has them. Call after the HUD is built.
WeatherParts add_weather(Scene& scene, const HudParts& hud, GameObject& camera, std::vector<std::shared_ptr<Material>> night);
/// The same for a level scene of `layouts`: its night materials are its buildings' windows.
WeatherParts add_level_weather(Scene& scene, const HudParts& hud, GameObject& camera, const LevelLayouts& layouts,
                               Palette& palette);

}  // namespace cb::scenes
