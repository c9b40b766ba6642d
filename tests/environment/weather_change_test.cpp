/*
 * Checks the weather panel by pressing its buttons or calling apply, then reading the results back
 * from the scene, the render settings and the night materials. The fixture turns off the
 * level-start pick before building the scene, so the panel alone decides the weather. One group of
 * rows starts with everything glowing and both effects running, which shows what a preset switches
 * off. Another applies presets in turn to a fresh scene, which shows what one leaves behind for
 * the next. The remaining tests cover the bar's toggle, preset numbers out of range and lists that
 * are too short.
 */
#include "environment/weather_scene.h"

#include "platform/log.h"
#include "support/named_rows.h"

#include <glm/gtc/epsilon.hpp>

namespace {

using cb::test::WeatherSceneTest;

// In these patterns character i stands for night material i, and all 33 are compared at once.
constexpr const char* kAllGlow = "111111111111111111111111111111111";
constexpr const char* kNoneGlows = "000000000000000000000000000000000";
// Sunny darkens materials 0 to 20 and leaves 21 to 32 as they were, so this pattern appears only
// if those last twelve were glowing before.
constexpr const char* kOnlyFrom21 = "000000000000000000000111111111111";

class WeatherChangeTest : public WeatherSceneTest {
 protected:
  // The flag has to be cleared before start, which reads it while building the scene.
  void SetUp() override {
    with_pick = false;
    start();
  }
};

// The scene builder sets Panel_Open to 1, so the 0 found here comes from the panel's own start.
TEST_F(WeatherChangeTest, TheSceneStartMakesItTheInstanceWithTheBarClosed) {
  EXPECT_EQ(cb::Weather_change::Instance, &panel());
  EXPECT_EQ(panel().Panel_Open, 0);
}

// The bar's active state and Panel_Open have to change together on each press.
TEST_F(WeatherChangeTest, TheToggleOpensTheBarAndASecondPressClosesIt) {
  panel().Weather();
  EXPECT_TRUE(panel().Weather_bar->active_self());
  EXPECT_EQ(panel().Panel_Open, 1);
  panel().Weather();
  EXPECT_FALSE(panel().Weather_bar->active_self());
  EXPECT_EQ(panel().Panel_Open, 0);
}

// --- one preset from a scene where everything glows and both effects run ---

struct PresetRow {
  const char* name;
  void (cb::Weather_change::*button)();
  int preset;
  bool rain, snow;
  const char* glow;  // the 33 night materials afterwards, '1' glowing
};
CITYBUS_ROWS_PRINT_AS_NAME(PresetRow)

class WeatherPreset : public WeatherChangeTest, public testing::WithParamInterface<PresetRow> {};

TEST_P(WeatherPreset, SetsMarksLightSkyFogGlowAndPrecipitation) {
  const PresetRow& row = GetParam();
  // Everything is switched on first, so a dark material or a stopped effect afterwards is the
  // preset's doing and not just the starting state.
  glow_all(true);
  panel().Rain->set_active(true);
  panel().snow->set_active(true);
  (panel().*row.button)();
  // Child 0 of each button is its mark. The chosen preset's mark is hidden and the other four are
  // shown, so for rain (2) only mark 2 is off.
  for (int i = 0; i < cb::weather::kPresetCount; ++i)
    EXPECT_EQ(panel().season[static_cast<std::size_t>(i)]->child(0)->active_self(), i != row.preset) << "mark " << i;
  EXPECT_TRUE(glm::all(glm::epsilonEqual(sun().position(), place_of(row.preset), 1e-4f)));
  // A quaternion and its negative are the same rotation, hence the absolute value: a dot product
  // of 1 or -1 both mean the sun has the place's rotation.
  EXPECT_NEAR(std::abs(glm::dot(sun().rotation(), panel().position_lt[static_cast<std::size_t>(row.preset)]->rotation())), 1.0f, 1e-5f);
  EXPECT_EQ(engine.render().skybox, skies[static_cast<std::size_t>(row.preset)]);
  EXPECT_EQ(engine.render().fog_color, fog_of(row.preset));
  EXPECT_EQ(sun().get<cb::Light>()->color, light_of(row.preset));
  EXPECT_EQ(glow_pattern(), row.glow);
  EXPECT_EQ(rain_on(), row.rain);
  EXPECT_EQ(snow_on(), row.snow);
}

INSTANTIATE_TEST_SUITE_P(Presets, WeatherPreset,
                         testing::Values(PresetRow{"sunny", &cb::Weather_change::sunny_Weather, 0, false, false, kOnlyFrom21},
                                         PresetRow{"night", &cb::Weather_change::night_coludy_Weather, 1, false, false, kAllGlow},
                                         PresetRow{"rain", &cb::Weather_change::rain_Weather, 2, true, false, kNoneGlows},
                                         PresetRow{"sunset", &cb::Weather_change::sunset_Weather, 3, false, false, kNoneGlows},
                                         PresetRow{"snow", &cb::Weather_change::snow_Weather, 4, false, true, kNoneGlows}),
                         cb::test::RowName());

// --- one preset after another, from a fresh scene ---

struct SequenceRow {
  const char* name;
  std::vector<int> presets;
  bool rain, snow;
  const char* glow;
};
CITYBUS_ROWS_PRINT_AS_NAME(SequenceRow)

class WeatherSequence : public WeatherChangeTest, public testing::WithParamInterface<SequenceRow> {};

// Begins with no material glowing and calls apply directly, so the outcome depends only on the
// order of the presets.
TEST_P(WeatherSequence, LeavesWhatTheLastPresetsSay) {
  const SequenceRow& row = GetParam();
  for (int k : row.presets) panel().apply(k);
  EXPECT_EQ(glow_pattern(), row.glow);
  EXPECT_EQ(rain_on(), row.rain);
  EXPECT_EQ(snow_on(), row.snow);
}

// Sunny after night keeps the glow from 21 on, but sunny after rain or from the start has none to
// keep. Rain and snow each switch the other off.
INSTANTIATE_TEST_SUITE_P(Sequences, WeatherSequence,
                         testing::Values(SequenceRow{"night_then_sunny", {1, 0}, false, false, kOnlyFrom21},
                                         SequenceRow{"night_then_rain", {1, 2}, true, false, kNoneGlows},
                                         SequenceRow{"night_sunny_then_sunset", {1, 0, 3}, false, false, kNoneGlows},
                                         SequenceRow{"rain_then_snow", {2, 4}, false, true, kNoneGlows},
                                         SequenceRow{"snow_then_rain", {4, 2}, true, false, kNoneGlows},
                                         SequenceRow{"rain_then_sunny", {2, 0}, false, false, kNoneGlows},
                                         SequenceRow{"sunny_from_the_start", {0}, false, false, kNoneGlows}),
                         cb::test::RowName());

TEST_F(WeatherChangeTest, APresetOutsideTheFiveIsClampedWithALogLine) {
  cb::LogCapture captured;
  // The one log line is counted before the second call, since the same capture goes on collecting.
  panel().apply(9);
  EXPECT_TRUE(snow_on());
  EXPECT_EQ(engine.render().skybox, skies[4]);
  ASSERT_EQ(captured.lines().size(), 1u);
  EXPECT_EQ(captured.lines()[0], "Weather_change: weather preset 9 is outside 0..4, using 4");
  panel().apply(-1);
  EXPECT_EQ(engine.render().skybox, skies[0]);
  EXPECT_TRUE(captured.contains("Weather_change: weather preset -1 is outside 0..4, using 0"));
}

// Two skies leave no index 3, and the sky is still null because nothing has set one in this scene.
TEST_F(WeatherChangeTest, AShortListSkipsWhatItLacks) {
  panel().skyboxes.resize(2);
  panel().night.resize(5);
  panel().season.clear();
  panel().apply(3);  // no sky 3: the sky stays, the rest applies
  EXPECT_EQ(engine.render().skybox, nullptr);
  EXPECT_EQ(engine.render().fog_color, fog_of(3));
  panel().apply(1);
  // Only the panel's list was cut to five. The fixture keeps all 33 pointers to the same
  // materials, so it can still read the glow.
  EXPECT_EQ(glow_pattern().substr(0, 5), "11111");
}

}  // namespace
