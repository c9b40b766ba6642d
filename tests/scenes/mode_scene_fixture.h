#pragma once
// A level scene of either mode, loaded from the game's own layouts and past its first frame, with
// the root of every level: the fixture of the tests that walk what each level's scenery holds.

#include "level/gameplay.h"
#include "level/mode_two.h"
#include "platform/engine.h"
#include "scenes/level_layout.h"
#include "scenes/mode_one_scene.h"
#include "scenes/mode_two_scene.h"
#include "support/must.h"
#include "support/named_rows.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

namespace cb::scenes {

struct ModeCase {
  const char* name;
  LayoutMode mode;
  const char* file;
};
CITYBUS_ROWS_PRINT_AS_NAME(ModeCase)

class ModeSceneTest : public ::testing::TestWithParam<ModeCase> {
 protected:
  Engine engine;
  std::shared_ptr<const LevelLayouts> layouts;
  std::vector<GameObject*> roots;

  void SetUp() override {
    const ModeCase c = GetParam();
    layouts = std::make_shared<const LevelLayouts>(
        load_level_layouts(std::filesystem::path(CITYBUS_SOURCE_DIR) / "data" / "levels" / c.file, c.mode));
    if (c.mode == LayoutMode::One) {
      register_mode_one_scene(engine, layouts);
      engine.load_scene(kModeOneScene);
    } else {
      register_mode_two_scene(engine, layouts);
      engine.load_scene(kModeTwoScene);
    }
    engine.frame(1.0 / 60);
    roots = c.mode == LayoutMode::One ? test::must(Gameplay::Instance, "the mode-one level controller").Level
                                      : test::must(Mode_Two::Instance, "the mode-two level controller").LevelM2;
  }
};

}  // namespace cb::scenes
