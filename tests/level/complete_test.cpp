/*
 * Shows the level-complete panel for a given level and checks the coin and distance labels it
 * fills, then tests the distance table directly.
 */
#include "support/engine_fixture.h"

#include "level/complete.h"
#include "menu/main_menu.h"
#include "platform/ui.h"
#include "state/saved_keys.h"

using cb::test::EngineTest;

namespace {

class CompleteTest : public EngineTest {
 protected:
  cb::GameObject* panel = nullptr;
  cb::Complete* complete = nullptr;

  void SetUp() override {
    load([this](cb::Scene& s) {
      panel = &s.create("CompletePanel", false);
      complete = &panel->add<cb::Complete>();
      complete->CoinText = &panel->add_child("Coins").add<cb::Text>();
      complete->Distance_ = &panel->add_child("Distance").add<cb::Text>();
      // A marker text: if it is still there, the panel left the label alone.
      complete->Distance_->text = "authored";
    });
  }
  void show(int level) {
    // The level must be set before the panel is activated, as the labels are filled on the first
    // show and not again.
    cb::MainMenu::LevelNumber = level;
    panel->set_active(true);
    engine.frame(1.0 / 60);
  }
};

TEST_F(CompleteTest, FirstShowFillsTheBalanceAndTheDistance) {
  engine.store().SetInt(cb::keys::coins, 30000);
  show(3);
  EXPECT_EQ(complete->CoinText->text, "30000");
  EXPECT_EQ(complete->Distance_->text, "120km");
}

TEST_F(CompleteTest, LabelsAreFilledOnceOnly) {
  show(2);
  // The first show read an empty store, so the label must keep 0 and ignore these 99 coins.
  engine.store().SetInt(cb::keys::coins, 99);
  panel->set_active(false);
  show(2);
  EXPECT_EQ(complete->CoinText->text, "0");
}

TEST_F(CompleteTest, LevelOneShows80kmNot50km) {
  show(1);
  EXPECT_EQ(complete->Distance_->text, "80km");
}

TEST_F(CompleteTest, ALevelOutsideTheTableLeavesTheAuthoredLabel) {
  show(11);
  EXPECT_EQ(complete->Distance_->text, "authored");
}

TEST(CompleteDistance, LabelsRepeatEveryFiveLevelsFromLevelZero) {
  // Levels 0 to 9 follow the level modulo five, so 3 and 8 both give 120km. Level 10 breaks the
  // pattern with 150km instead of 50km.
  const char* expected[] = {"50km", "80km", "100km", "120km", "150km", "50km",
                            "80km", "100km", "120km", "150km", "150km"};
  for (int level = 0; level <= 10; ++level) {
    auto label = cb::Complete::distance_label(level);
    ASSERT_TRUE(label) << level;
    EXPECT_EQ(*label, expected[level]) << level;
  }
  EXPECT_FALSE(cb::Complete::distance_label(-1));
  EXPECT_FALSE(cb::Complete::distance_label(11));
}

}  // namespace
