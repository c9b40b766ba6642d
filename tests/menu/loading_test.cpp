/*
 * Runs the loading behaviour in a scene and checks, against the unscaled clock, when the engine
 * switches to the menu at build index 1. Tests that expect the switch register that scene first,
 * and the test without it checks the logged message instead. The active scene's name tells whether
 * the switch has happened.
 */
#include "support/engine_fixture.h"

#include "menu/loading.h"
#include "platform/log.h"

using cb::test::EngineTest;

namespace {

class LoadingTest : public EngineTest {
 protected:
  void with_menu() {
    engine.register_scene(1, "MainMenu", [](cb::Scene& s) { s.create("MenuRoot"); });
  }
  void start() {
    load([](cb::Scene& s) { s.create("Loading").add<cb::Loading>(); });
  }
  const std::string& scene_name() const { return engine.active_scene()->name(); }
};

TEST_F(LoadingTest, ReachesTheMenuNoSoonerThanHalfASecondAfterLaunch) {
  with_menu();
  engine.time().time_scale = 0.3;
  start();
  EXPECT_EQ(engine.time().time_scale, 1.0);
  // The last frame of this loop may end just past 0.49 s; the extra 0.05 s then carries the clock
  // beyond 0.5 s.
  while (engine.time().unscaled_time < 0.49) {
    ASSERT_EQ(scene_name(), "Test") << "at " << engine.time().unscaled_time << " s";
    engine.frame(1.0 / 60);
  }
  engine.run_for(0.05);
  EXPECT_EQ(scene_name(), "MainMenu");
  EXPECT_EQ(engine.active_scene()->build_index(), 1);
}

TEST_F(LoadingTest, ThePauseCountsRealTimeEvenAtTimeScaleZero) {
  with_menu();
  start();
  engine.time().time_scale = 0.0;
  engine.run_for(0.6);
  EXPECT_EQ(scene_name(), "MainMenu");
}

TEST_F(LoadingTest, WithoutAMenuSceneItSaysSoAndStays) {
  cb::LogCapture captured;
  start();
  engine.run_for(1.0);
  EXPECT_EQ(scene_name(), "Test");
  EXPECT_TRUE(captured.contains("Loading: no scene named MainMenu"));
}

}  // namespace
