// The level's panels as a player sees them, at the three window sizes: each card keeps its facts,
// captions and buttons apart and on screen, and its live facts say what they show.

#include "app/window/layout_faults.h"
#include "level/gameplay.h"
#include "menu/main_menu.h"
#include "platform/engine.h"
#include "platform/physics.h"
#include "platform/ui.h"
#include "scenes/level_layout.h"
#include "scenes/mode_one_scene.h"
#include "state/saved_keys.h"
#include "support/must.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace cb::app {
namespace {

// Each test gets its own engine with the mode one scene loaded from the project's level data and
// run for one frame. Tests then open panels directly with set_active instead of playing up to
// them.
class PanelLayout : public ::testing::Test {
 protected:
  void SetUp() override {
    scenes::register_mode_one_scene(
        engine, std::make_shared<const scenes::LevelLayouts>(scenes::load_level_layouts(
                    std::filesystem::path(CITYBUS_SOURCE_DIR) / "data" / "levels" / "mode1.json")));
    engine.store().SetInt(keys::coins, 30000);
    // These are static and outlive a single test, so each SetUp sets them again, before the scene
    // loads.
    MainMenu::LevelNumber = 3;
    MainMenu::carNumber = 0;
    engine.load_scene(scenes::kModeOneScene);
    engine.frame(1.0 / 60);
    // Read only after the load and the first frame. A failed assertion here ends SetUp, and the
    // test body is then skipped, so tests can use game without checking it.
    game = Gameplay::Instance;
    ASSERT_NE(game, nullptr);
  }
  // Takes a bare name or a slash path such as CompletePanel/Reward and returns the first match.
  GameObject& only(std::string_view name) { return test::must(find_objects(engine, name).at(0), std::string(name)); }

  Engine engine;
  Gameplay* game = nullptr;
};

TEST_F(PanelLayout, EveryPanelIsACardWithNothingOverlappingAtAnySize) {
  for (const char* name : {"PausePanel", "CompletePanel", "FailPanel", "Off Road Failed", "Fuelpanel", "Toolpanel"}) {
    SCOPED_TRACE(name);
    GameObject& panel = only(name);
    game->DrivingCanvas->set_active(false);
    panel.set_active(true);
    // Runs a frame with the panel open before its layout is measured.
    engine.frame(1.0 / 60);
    ASSERT_NE(panel.get<UiLook>(), nullptr);
    EXPECT_EQ(panel.get<UiLook>()->kind, LookKind::Dialog);
    for (const glm::vec2 screen : {glm::vec2{1280, 720}, glm::vec2{1920, 1080}, glm::vec2{1024, 768}}) {
      SCOPED_TRACE(std::to_string(static_cast<int>(screen.x)) + "x" + std::to_string(static_cast<int>(screen.y)));
      // Passing the panel limits the check to it and what it carries. ADD_FAILURE does not stop
      // the test, so one run lists the faults of all panels and sizes.
      for (const std::string& fault : layout_faults(engine, screen, &panel)) ADD_FAILURE() << fault;
    }
    // Closed again so that the next round has only its own panel open.
    panel.set_active(false);
  }
}

TEST_F(PanelLayout, FactsSitBesideTheirCaptionsAndTheLiveOnesFollowTheGame) {
  GameObject& complete = only("CompletePanel");
  complete.set_active(true);
  engine.frame(1.0 / 60);
  EXPECT_EQ(only("CompletePanel/Reward").get<Text>()->text, "Reward +5000");
  EXPECT_EQ(only("CompletePanel/CoinTextCaption").get<Text>()->text, "Balance");
  // The 30000 coins from SetUp: opening the panel this way shows the stored balance without the
  // 5000 reward.
  EXPECT_EQ(only("CompletePanel/CoinText").get<Text>()->text, "30000");
  EXPECT_EQ(only("CompletePanel/Distance_Caption").get<Text>()->text, "Distance");
  EXPECT_EQ(only("CompletePanel/Distance_").get<Text>()->text, "120km");
  const UiLayout layout = layout_ui({engine.active_scene()}, {1280, 720});
  const ScreenBox* caption = box_of(layout, &only("CompletePanel/CoinTextCaption"));
  const ScreenBox* value = box_of(layout, &only("CompletePanel/CoinText"));
  ASSERT_TRUE(caption && value);
  EXPECT_NEAR(caption->centre().y, value->centre().y, 1.0f);  // beside, on one line
  EXPECT_LT(caption->max.x, value->min.x);

  only("Fuelpanel").set_active(true);
  // Changed after the panel opened, so the text must follow the store and not keep the 30000 from
  // SetUp.
  engine.store().SetInt(keys::coins, 12345);
  engine.frame(1.0 / 60);
  EXPECT_EQ(only("Fuelpanel/FuelBalance").get<Text>()->text, "12345");

  // Held at the barrier: the toll panel says the bus stands still.
  RigidBody* body = game->selected_body();
  ASSERT_NE(body, nullptr);
  // Taken as metres per second, 8 would read as 28.8 km/h. The body keeps this velocity when it is
  // made kinematic, and the panel must show 0 all the same.
  body->velocity = {0.0f, 0.0f, 8.0f};
  body->kinematic = true;
  only("Toolpanel").set_active(true);
  // Gives the panel a few frames to refresh its speed text before it is read.
  engine.run_for(0.1);
  EXPECT_EQ(only("Toolpanel/Speed").get<Text>()->text, "0 km/h");
  EXPECT_EQ(only("Toolpanel/SpeedCaption").get<Text>()->text, "Speed");
}

}  // namespace
}  // namespace cb::app
