/*
 * Checks that showing a mode's completion panel saves how many of its levels are open. The
 * completed level is read from that mode's static number in MainMenu, so a test sets the number
 * before activating the panel. The store is checked right after activation, with no frame in
 * between, so the saving must happen during activation itself.
 */
#include "support/engine_fixture.h"

#include "menu/level_locks.h"
#include "menu/level_locks_m2.h"
#include "menu/main_menu.h"
#include "state/saved_keys.h"
#include "support/named_rows.h"

using cb::test::EngineTest;
namespace keys = cb::keys;

namespace {

// Each mode's completion panel, inactive as authored, with its own recorder.
class LevelLocksTest : public EngineTest {
 protected:
  cb::GameObject* panel = nullptr;
  cb::GameObject* panel_m2 = nullptr;

  void SetUp() override {
    load([this](cb::Scene& s) {
      panel = &s.create("CompletePanel", false);
      panel->add<cb::LevelLocks>();
      panel_m2 = &s.create("CompletePanelM2", false);
      panel_m2->add<cb::LevelLocksM2>();
    });
  }
  // A missing key reads as 0, so tests that care about the difference also ask HasKey.
  int saved(std::string_view key) { return engine.store().GetInt(key); }
};

// One row: the progress saved before, the level just completed and the progress expected
// afterwards.
struct ProgressCase {
  bool mode_two;
  int saved_before;  // -1: missing
  int completed;
  int saved_after;
  std::string row_name() const {
    return std::string(mode_two ? "ModeTwo" : "ModeOne") + "Saved" + (saved_before < 0 ? std::string("None") : std::to_string(saved_before)) + "Completed" + std::to_string(completed);
  }
};
CITYBUS_ROWS_PRINT_AS_NAME(ProgressCase)

class LevelLocksProgressTest : public LevelLocksTest, public ::testing::WithParamInterface<ProgressCase> {};

// Completing level n stores n + 1 only if that is more than the saved count: 2 after level two
// becomes 3, but 6 after level one stays 6.
TEST_P(LevelLocksProgressTest, CompletingALevelOpensTheNextOneAndNeverLowersTheProgress) {
  const ProgressCase c = GetParam();
  const std::string_view key = c.mode_two ? keys::Levels : keys::levels;
  if (c.saved_before >= 0) engine.store().SetInt(key, c.saved_before);
  (c.mode_two ? cb::MainMenu::LevelNumberM2 : cb::MainMenu::LevelNumber) = c.completed;
  (c.mode_two ? panel_m2 : panel)->set_active(true);
  EXPECT_EQ(saved(key), c.saved_after);
  // The key may exist only if it was there before or something was recorded, so the last level on
  // an empty store must not write even a zero.
  EXPECT_EQ(engine.store().HasKey(key), c.saved_before >= 0 || c.saved_after != 0);
}

// The last levels are ten in mode one and five in mode two. The final row completes level five
// with only 3 saved, and the count still stays at 3.
INSTANTIATE_TEST_SUITE_P(Progress, LevelLocksProgressTest,
                         ::testing::Values(ProgressCase{false, -1, 1, 2}, ProgressCase{false, 2, 2, 3},
                                           ProgressCase{false, 6, 1, 6}, ProgressCase{false, 9, 9, 10},
                                           ProgressCase{false, 10, 10, 10},
                                           ProgressCase{false, -1, 10, 0},  // the last level opens nothing
                                           ProgressCase{true, -1, 1, 2}, ProgressCase{true, 4, 4, 5},
                                           ProgressCase{true, 5, 2, 5}, ProgressCase{true, -1, 5, 0},
                                           ProgressCase{true, 3, 5, 3}),
    cb::test::RowName{});

// Both modes are checked in one store, since their keys differ only in letter case.
TEST_F(LevelLocksTest, ProgressInOneModeNeverOpensLevelsOfTheOther) {
  cb::MainMenu::LevelNumber = 3;
  cb::MainMenu::LevelNumberM2 = 1;
  panel->set_active(true);
  EXPECT_EQ(saved(keys::levels), 4);
  EXPECT_FALSE(engine.store().HasKey(keys::Levels));
  panel_m2->set_active(true);
  EXPECT_EQ(saved(keys::Levels), 2);
  EXPECT_EQ(saved(keys::levels), 4);
}

// Recording must happen on every activation, not once per object: the second showing, after level
// two, raises the count from 2 to 3.
TEST_F(LevelLocksTest, RecordsEachTimeThePanelShowsAgain) {
  cb::MainMenu::LevelNumber = 1;
  panel->set_active(true);
  panel->set_active(false);
  cb::MainMenu::LevelNumber = 2;  // the next level, same scene object
  panel->set_active(true);
  EXPECT_EQ(saved(keys::levels), 3);
}

}  // namespace
