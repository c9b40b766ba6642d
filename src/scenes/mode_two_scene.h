#pragma once
// The mode-two level scene (build index 3): all five levels, inactive, the four buses with mode
// two's stop controller, conductor and seats, the cameras and the three camera rigs of the
// scripted sequences (the level-one road block, the level-two flight, the level-three opening),
// the HUD, the notices and the screens, wired to `Mode_Two` and `PlayerScriptMode2`.
//
// As in mode one, the stop controller holds the chosen level's waiting passengers and drop-off
// zone (MainMenu::LevelNumberM2); the scene is built anew for every level start.

#include "scenes/level_layout.h"
#include "state/game_facts.h"

#include <memory>

namespace cb {
class Engine;
class Scene;
}  // namespace cb

namespace cb::scenes {

inline constexpr int kModeTwoScene = facts::kModeTwoScene;
inline constexpr const char* kModeTwoSceneName = "ModeTwo";

/// Seconds the road-block camera moves, the flight flies and the opening view turns.
inline constexpr double kBlockCameraSeconds = 10.0;
inline constexpr double kFlightSeconds = 22.0;
inline constexpr double kOpeningSeconds = 18.0;

void build_mode_two_scene(Scene& scene, const LevelLayouts& layouts);

/// Registers the scene under build index 3; `layouts` stay shared with whoever else reads them.
void register_mode_two_scene(Engine& engine, std::shared_ptr<const LevelLayouts> layouts);

}  // namespace cb::scenes
