/*
 * Checks how GameScene picks one of five weather presets and applies it to sky, fog, sun, rain,
 * snow and glow. Most tests first fix the random source or the forced preset, which are statics of
 * GameScene, and set the state the scene begins with; start() then runs the pick, and the index is
 * read from RamndomRange. One test leaves the engine's own random source in place to check how the
 * picks spread.
 */
#include "environment/weather_scene.h"

#include "platform/log.h"
#include "support/named_rows.h"

#include <array>

namespace {

using cb::GameScene;
using cb::test::WeatherSceneTest;

constexpr const char* kAllGlow = "111111111111111111111111111111111";
constexpr const char* kNoneGlows = "000000000000000000000000000000000";

class GameSceneTest : public WeatherSceneTest {
 protected:
  std::vector<std::pair<int, int>> asked;  // the ranges the pick asked the random source for
  /// The random source answers `k` whatever it is asked.
  void answer(int k) {
    // Being static, the source outlives this call; it holds `this`, so it may be asked only while
    // the fixture exists.
    GameScene::random_source = [this, k](int lo, int hi) {
      asked.emplace_back(lo, hi);
      return k;
    };
  }
};

// --- the pick and its effects, the random source fixed ---

struct PickRow {
  const char* name;
  int pick;
  bool rain_before, snow_before, glow_before;
  bool rain, snow;
  const char* glow;
};
CITYBUS_ROWS_PRINT_AS_NAME(PickRow)

class GameScenePick : public GameSceneTest, public testing::WithParamInterface<PickRow> {};

TEST_P(GameScenePick, AppliesItsOwnListsAndSwitchesOnlyOn) {
  const PickRow& row = GetParam();
  answer(row.pick);
  rain_starts_on = row.rain_before;
  snow_starts_on = row.snow_before;
  glow_all(row.glow_before);
  start();
  EXPECT_EQ(pick().RamndomRange, row.pick);
  ASSERT_EQ(asked.size(), 1u);
  // The upper end is exclusive: (0, 5) stands for 0 to 4, one index for each preset.
  EXPECT_EQ(asked[0], std::make_pair(0, 5));
  EXPECT_EQ(engine.render().skybox, skies[static_cast<std::size_t>(row.pick)]);
  EXPECT_EQ(engine.render().fog_color, fog_of(row.pick));
  EXPECT_EQ(sun().get<cb::Light>()->color, light_of(row.pick));
  EXPECT_EQ(sun().position(), place_of(row.pick));
  EXPECT_EQ(rain_on(), row.rain);
  EXPECT_EQ(snow_on(), row.snow);
  EXPECT_EQ(glow_pattern(), row.glow);
}

INSTANTIATE_TEST_SUITE_P(
    Picks, GameScenePick,
    testing::Values(PickRow{"sunny", 0, false, false, false, false, false, kNoneGlows},
                    PickRow{"night_glows", 1, false, false, false, false, false, kAllGlow},
                    PickRow{"rain_shows_rain", 2, false, false, false, true, false, kNoneGlows},
                    PickRow{"sunset", 3, false, false, false, false, false, kNoneGlows},
                    PickRow{"snow_shows_snow", 4, false, false, false, false, true, kNoneGlows},
                    // Nothing is switched off: what was on stays on.
                    PickRow{"sunny_keeps_the_glow", 0, false, false, true, false, false, kAllGlow},
                    PickRow{"snow_keeps_the_rain", 4, true, false, false, true, true, kNoneGlows},
                    PickRow{"rain_keeps_the_snow", 2, false, true, false, true, true, kNoneGlows}),
    cb::test::RowName());

TEST_F(GameSceneTest, ANightPickWithoutAPanelLightsNothing) {
  with_panel = false;
  answer(1);
  start();
  EXPECT_EQ(pick().RamndomRange, 1);
  EXPECT_EQ(glow_pattern(), kNoneGlows);
}

TEST_F(GameSceneTest, TheEnginesRandomSourceYieldsEachPresetAboutEquallyOften) {
  // 2000 level starts on a fixed seed: each preset about 400 times, none outside 0..4.
  engine.seed_random(20261224u);
  std::array<int, 5> seen{};
  engine.register_scene(0, "Weather", [this](cb::Scene& s) {
    auto& g = s.create("GameScene").add<GameScene>();
    g.skyboxes = skies;
  });
  for (int i = 0; i < 2000; ++i) {
    // Loading the scene again builds a new GameScene, which makes a new pick.
    engine.load_scene(0);
    engine.frame(1.0 / 60);
    const int k = cb::test::must(find("GameScene").get<GameScene>(), "the pick").RamndomRange;
    // Must stop the test here, as k is the index into `seen` on the next line.
    ASSERT_TRUE(k >= 0 && k < 5) << k;
    ++seen[static_cast<std::size_t>(k)];
  }
  // 2000 / 5 = 400 expected; an even draw has a standard deviation of about 18, so 60 leaves room
  // for more than three of them.
  for (int k = 0; k < 5; ++k) EXPECT_NEAR(seen[static_cast<std::size_t>(k)], 400, 60) << "preset " << k;
}

TEST_F(GameSceneTest, AForcedPresetWinsOverTheRandomOneAndIsClamped) {
  // A random answer that differs from the forced 4, so the result shows which one was used.
  answer(0);
  GameScene::forced_preset = 4;
  start();
  EXPECT_EQ(pick().RamndomRange, 4);
  EXPECT_TRUE(snow_on());
  EXPECT_TRUE(asked.empty());

  cb::LogCapture captured;
  GameScene::forced_preset = 7;
  start();
  EXPECT_EQ(pick().RamndomRange, 4);
  EXPECT_TRUE(captured.contains("GameScene: weather preset 7 is outside 0..4, using 4"));
}

TEST_F(GameSceneTest, ARandomAnswerOutsideTheListIsHeldInsideWithALogLine) {
  // 5 is the first index past the list, which a source that counted its upper end in could answer.
  answer(5);
  cb::LogCapture captured;
  start();
  EXPECT_EQ(pick().RamndomRange, 4);
  EXPECT_TRUE(captured.contains("GameScene: random pick 5 is outside 0..4, using 4"));
}

}  // namespace
