#pragma once
// Build index 3 until the mode-two levels are authored: a screen that says so and leads back to
// the menu, so a player who picks a mode-two level is never left on the loading panel.

#include "state/game_facts.h"

namespace cb {
class Engine;
class Scene;
}  // namespace cb

namespace cb::scenes {

inline constexpr int kModeTwoSceneIndex = facts::kModeTwoScene;

void register_mode_two_placeholder_scene(Engine& engine);
void build_mode_two_placeholder_scene(Scene& scene);

}  // namespace cb::scenes
