// End to end: the whole flow from the start-up scene through the menu's buttons, two levels, and
// the lock progression the menu shows afterwards.

#include "app/level_run.h"
#include "platform/engine.h"
#include "scenes/scene_registry.h"
#include "state/saved_keys.h"

#include <gtest/gtest.h>

namespace {

TEST(FlowAutoplay, PlaysLevelsFromTheMenuAndEachOpensTheNext) {
  cb::Engine engine;
  const cb::scenes::SceneData data =
      cb::scenes::register_scenes(engine, std::filesystem::path(CITYBUS_SOURCE_DIR) / "data");
  // Three levels: through the menu, then the completion panel's Next, then the menu again.
  const cb::app::LevelRun run = cb::app::autoplay_flow(engine, *data.mode_one, 1, 3, 1, nullptr, 50.0);
  EXPECT_TRUE(run.completed) << run.summary;
  EXPECT_EQ(engine.store().GetInt(cb::keys::levels), 4);
  EXPECT_EQ(engine.store().GetInt(cb::keys::car(1)), 1);  // bus 1 bought in the menu
}

// Mode two, every level: through the menu's mode-two list, Next and the list again; its progress
// key opens the mode-two buttons only.
TEST(FlowAutoplay, PlaysEveryModeTwoLevelThroughItsOwnList) {
  cb::Engine engine;
  const cb::scenes::SceneData data =
      cb::scenes::register_scenes(engine, std::filesystem::path(CITYBUS_SOURCE_DIR) / "data");
  const cb::app::LevelRun run = cb::app::autoplay_flow(engine, *data.mode_two, 1, 5, 2, nullptr, 50.0, 2);
  EXPECT_TRUE(run.completed) << run.summary;
  EXPECT_EQ(engine.store().GetInt(cb::keys::Levels), 5);
  EXPECT_EQ(engine.store().GetInt(cb::keys::levels), 0);
  EXPECT_EQ(engine.store().GetInt(cb::keys::car(2)), 1);
}

}  // namespace
