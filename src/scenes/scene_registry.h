#pragma once
// Registers the game's scenes with the engine, reading their data first: a layout that cannot be
// used throws LayoutError before anything runs.

#include "scenes/level_layout.h"

#include <filesystem>
#include <memory>

namespace cb {
class Engine;
}

namespace cb::scenes {

/// What the scenes were built from, for whoever drives them (the autoplay driver).
struct SceneData {
  std::shared_ptr<const LevelLayouts> mode_one;
  std::shared_ptr<const LevelLayouts> mode_two;
};

/// Loads `assets_dir`/levels/mode1.json and mode2.json and registers the start-up scene (0), the
/// menu (1) and the level scenes of mode one (2) and mode two (3).
SceneData register_scenes(Engine& engine, const std::filesystem::path& assets_dir);

}  // namespace cb::scenes
