#pragma once
// The mode-one level scene (build index 2): all ten levels, inactive, the four buses, inactive,
// the cameras, the HUD and the screens, with every reference of the level controller and of the
// buses' stop controllers wired. The level controller activates the chosen bus and level when
// the scene starts.
//
// The stop controller holds one waiting-passenger group and one drop-off zone, not one per
// level, so the builder wires those of the chosen level (MainMenu::LevelNumber); the scene is
// built anew for every level start, restart and next level.

#include "scenes/level_layout.h"
#include "state/game_facts.h"

#include <memory>

namespace cb {
class Engine;
class Scene;
}  // namespace cb

namespace cb::scenes {

inline constexpr int kModeOneScene = facts::kModeOneScene;
inline constexpr const char* kModeOneSceneName = "ModeOne";

void build_mode_one_scene(Scene& scene, const LevelLayouts& layouts);

/// Registers the scene under build index 2; `layouts` stay shared with whoever else reads them.
void register_mode_one_scene(Engine& engine, std::shared_ptr<const LevelLayouts> layouts);

}  // namespace cb::scenes
