#pragma once
// The start-up scene (build index 0, "Loading"): a loading screen whose controller hands over to
// the menu after half a second, and the advertising facade, which stays for the whole run.

#include "state/game_facts.h"

#include <string_view>

namespace cb {
class Engine;
class Scene;
}  // namespace cb

namespace cb::scenes {

inline constexpr int kLoadingSceneIndex = facts::kLoadingScene;
inline constexpr std::string_view kLoadingSceneName = "Loading";

/// Registers the start-up scene with `engine`.
void register_loading_scene(Engine& engine);

/// Builds the start-up scene's objects into `scene`.
void build_loading_scene(Scene& scene);

}  // namespace cb::scenes
