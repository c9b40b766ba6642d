/*
 * Checks the start-up sequence on a stepped clock: the loading scene stays for about half a
 * second, then the menu replaces it, while the AdsManager object lives on in the engine's
 * persistent scene.
 */
#include "support/engine_fixture.h"

#include "scenes/loading_scene.h"
#include "scenes/menu_scene.h"
#include "services/ads_manager.h"

using cb::test::EngineTest;

namespace {

class LoadingSceneTest : public EngineTest {
 protected:
  void SetUp() override {
    cb::scenes::register_loading_scene(engine);
    cb::scenes::register_menu_scene(engine);
  }
  // Refers to the current scene's name, so call it again after each step and do not keep the
  // result.
  const std::string& scene_name() const { return engine.active_scene()->name(); }
};

TEST_F(LoadingSceneTest, LaunchReachesTheMenuNoSoonerThanHalfASecond) {
  engine.load_scene(cb::scenes::kLoadingSceneIndex);
  engine.frame(1.0 / 60);
  EXPECT_EQ(scene_name(), "Loading");
  // Frames that start before 0.49 s must still show Loading; the extra 0.05 s then carries the
  // clock past 0.5.
  while (engine.time().unscaled_time < 0.49) {
    ASSERT_EQ(scene_name(), "Loading") << "at " << engine.time().unscaled_time << " s";
    engine.frame(1.0 / 60);
  }
  engine.run_for(0.05);
  EXPECT_EQ(scene_name(), "MainMenu");
  EXPECT_EQ(engine.active_scene()->build_index(), 1);
}

TEST_F(LoadingSceneTest, TheAdvertisingFacadeOutlivesTheStartUpScene) {
  engine.load_scene(cb::scenes::kLoadingSceneIndex);
  engine.run_for(1.0);
  ASSERT_EQ(scene_name(), "MainMenu");
  cb::GameObject* facade = engine.persistent_scene().find("AdsManager");
  ASSERT_NE(facade, nullptr);
  EXPECT_NE(facade->get<cb::AdsManager>(), nullptr);
  EXPECT_TRUE(facade->active_in_hierarchy());
}

}  // namespace
