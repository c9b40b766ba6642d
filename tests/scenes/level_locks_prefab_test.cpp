/*
 * Checks that showing a mode's completion panel saves progress for that mode and leaves the other
 * mode's saved value alone.
 */
#include "support/engine_fixture.h"

#include "menu/main_menu.h"
#include "scenes/level_locks_prefab.h"
#include "state/saved_keys.h"

using cb::test::EngineTest;
namespace keys = cb::keys;

namespace {

class LevelLocksPrefabTest : public EngineTest {
 protected:
};

TEST_F(LevelLocksPrefabTest, EachModesCompletionPanelRecordsItsOwnModeOnly) {
  cb::GameObject* panel = nullptr;
  cb::GameObject* panel_m2 = nullptr;
  load([&](cb::Scene& s) {
    panel = &s.create("CompletePanel", false);
    cb::scenes::add_level_locks(*panel);
    panel_m2 = &s.create("CompletePanelM2", false);
    cb::scenes::add_level_locks_m2(*panel_m2);
  });
  cb::MainMenu::LevelNumber = 4;
  cb::MainMenu::LevelNumberM2 = 2;
  engine.run_frames(3);
  EXPECT_FALSE(engine.store().HasKey(keys::levels));  // nothing before the panel shows
  // Activation alone writes the value, with no frame in between. It is the level number plus one:
  // 4 is saved as 5, and 2 as 3 for the other panel.
  panel->set_active(true);
  EXPECT_EQ(engine.store().GetInt(keys::levels), 5);
  EXPECT_FALSE(engine.store().HasKey(keys::Levels));
  panel_m2->set_active(true);
  EXPECT_EQ(engine.store().GetInt(keys::Levels), 3);
  EXPECT_EQ(engine.store().GetInt(keys::levels), 5);
}

}  // namespace
