/*
 * Checks the ground's snow and darkness helpers by calling them with plain values, so no window or
 * renderer is set up. The cover rows pair a material name with an effect, and the settling test
 * feeds each result back in as the next frame's input. The last test searches the mesh shader's
 * fragment text, tying a define to the code that tests it.
 */
#include "app/window/ground_light.h"

#include "app/window/shaders.h"
#include "platform/render.h"
#include "support/named_rows.h"

#include <gtest/gtest.h>

namespace cb::app {
namespace {

// Both ends are inclusive, so a row with low equal to high demands that exact cover.
struct CoverCase {
  const char* name;
  const char* material;
  float effect;
  float low, high;  // the cover lies within
};
CITYBUS_ROWS_PRINT_AS_NAME(CoverCase)

class SnowCoverOf : public ::testing::TestWithParam<CoverCase> {};

TEST_P(SnowCoverOf, WhitensTheGroundAndKeepsTheRoadARoad) {
  const CoverCase& c = GetParam();
  Material m;
  m.name = c.material;
  const float cover = snow_cover(m, c.effect);
  EXPECT_GE(cover, c.low);
  EXPECT_LE(cover, c.high);
}

// Glass and asphalt share kLit with the ground, so the name has to tell them apart. Leaves must
// exceed 1: cover is not capped there.
INSTANTIATE_TEST_SUITE_P(
    Surfaces, SnowCoverOf,
    ::testing::Values(CoverCase{"LevelGround", "ground 4", effect::kLit, 1.0f, 1.0f},
                      CoverCase{"Pavement", "pavement", effect::kLit, 1.0f, 1.0f},
                      CoverCase{"RoofTiles", "roof tile", effect::kLit, 1.0f, 1.0f},
                      CoverCase{"SandyVerge", "sand", effect::kLit, 1.0f, 1.0f},
                      CoverCase{"RoadIsSlush", "asphalt", effect::kLit, 0.2f, 0.6f},
                      CoverCase{"StopBayStillShows", "bay surface", effect::kLit, 0.0f, 0.4f},
                      CoverCase{"LaneMarkingsStayPainted", "road paint", effect::kLit, 0.0f, 0.0f},
                      CoverCase{"FoliageFrostedAllOver", "leaves 3", effect::kLit, 1.01f, 2.0f},
                      CoverCase{"Water", "river", effect::kWater, 0.0f, 0.0f},
                      CoverCase{"Lamp", "street lamp glow", effect::kEmissive, 0.0f, 0.0f},
                      CoverCase{"Glass", "car glass", effect::kLit, 0.0f, 0.0f}),
    cb::test::RowName{});

TEST(Darkness, OnlyTheNightIsDark) {
  EXPECT_EQ(darkness({1.0f, 0.96f, 0.88f}), 0.0f);   // sunny
  EXPECT_EQ(darkness({1.0f, 0.6f, 0.36f}), 0.0f);    // sunset
  EXPECT_EQ(darkness({0.56f, 0.60f, 0.66f}), 0.0f);  // rain
  EXPECT_GT(darkness({0.30f, 0.36f, 0.58f}), 0.9f);  // night
}

// Sixty steps make one second, which must leave snow between 0.1 and 0.5. Ten more must land
// exactly on 1, not merely approach it.
TEST(SettleSnow, SettlesOverSecondsAndStopsAtItsTarget) {
  float snow = 0.0f;
  for (int i = 0; i < 60; ++i) snow = settle_snow(snow, 1.0f, 1.0f / 60.0f);
  EXPECT_GT(snow, 0.1f);
  EXPECT_LT(snow, 0.5f);
  for (int i = 0; i < 600; ++i) snow = settle_snow(snow, 1.0f, 1.0f / 60.0f);
  EXPECT_EQ(snow, 1.0f);
  for (int i = 0; i < 600; ++i) snow = settle_snow(snow, 0.0f, 1.0f / 60.0f);
  EXPECT_EQ(snow, 0.0f);
  EXPECT_EQ(settle_snow(0.5f, 1.0f, -3.0f), 0.5f) << "a clock that steps back changes nothing";
}

TEST(MeshShader, HasTheHeadlightsStage) {
  // The headlights' define must be one the mesh stage tests, or nights draw without pools.
  const std::string fragment = mesh_shader().fragment;
  std::string define(kLampsDefine);
  // Drops the eight characters of "#define " and the final one, leaving the bare name.
  define = define.substr(8, define.size() - 9);
  EXPECT_NE(fragment.find("defined(" + define + ")"), std::string::npos);
}

}  // namespace
}  // namespace cb::app
