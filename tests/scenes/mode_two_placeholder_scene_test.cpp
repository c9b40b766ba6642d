/*
 * Opens the mode-two placeholder scene with time stopped, presses its home button and checks that
 * the menu is loaded a frame later with time running again.
 */
#include "scenes/mode_two_placeholder_scene.h"

#include "platform/ui.h"
#include "scenes/menu_scene.h"
#include "support/engine_fixture.h"

namespace {

TEST(ModeTwoPlaceholderScene, LeadsBackToTheMenuWithTimeRunning) {
  cb::Engine engine;
  cb::scenes::register_mode_two_placeholder_scene(engine);
  engine.register_scene(cb::scenes::kMenuSceneIndex, "MainMenu", [](cb::Scene& s) { s.create("MenuRoot"); });
  // Starting from 0 gives the final time scale check its meaning.
  engine.time().time_scale = 0.0;
  engine.load_scene(cb::scenes::kModeTwoSceneIndex);
  engine.frame(1.0 / 60);
  cb::GameObject* home = engine.active_scene()->find("home");
  ASSERT_NE(home, nullptr);
  ASSERT_TRUE(home->get<cb::Button>()->click());
  engine.frame(1.0 / 60);
  EXPECT_EQ(engine.active_scene()->build_index(), cb::scenes::kMenuSceneIndex);
  EXPECT_EQ(engine.time().time_scale, 1.0);
}

}  // namespace
