/*
 * Checks which mesh shader variant a surface gets and that the variants' defines match the shader
 * source. The table test maps an effect and a texture flag to a variant. The other two walk every
 * value below kMeshVariantCount, so they rely on the enumerators running from 0 without gaps.
 */
#include "app/window/mesh_variants.h"

#include "app/window/shaders.h"
#include "support/named_rows.h"

#include <gtest/gtest.h>

#include <string>

namespace cb::app {
namespace {

struct VariantCase {
  const char* name;
  float effect, texture_flag;
  MeshVariant expected;
};
CITYBUS_ROWS_PRINT_AS_NAME(VariantCase)

class MeshVariantOf : public ::testing::TestWithParam<VariantCase> {};

TEST_P(MeshVariantOf, PicksTheStageTheSurfaceNeeds) {
  const VariantCase& c = GetParam();
  EXPECT_EQ(mesh_variant(c.effect, c.texture_flag), c.expected);
}

// The flag takes three values here: 0 and 1 choose between the untextured and textured form of an
// effect, and 2 with kLit gives Picture. kEmissive shares its variants with kLit.
INSTANTIATE_TEST_SUITE_P(
    Surfaces, MeshVariantOf,
    ::testing::Values(VariantCase{"PlainPaint", effect::kLit, 0.0f, MeshVariant::Plain},
                      VariantCase{"TiledAsphalt", effect::kLit, 1.0f, MeshVariant::Textured},
                      VariantCase{"LampIsPlain", effect::kEmissive, 0.0f, MeshVariant::Plain},
                      VariantCase{"LitWindowsKeepTheirTexture", effect::kEmissive, 1.0f, MeshVariant::Textured},
                      VariantCase{"Water", effect::kWater, 0.0f, MeshVariant::Water},
                      VariantCase{"TexturedWater", effect::kWater, 1.0f, MeshVariant::TexturedWater},
                      VariantCase{"Picture", effect::kLit, 2.0f, MeshVariant::Picture},
                      VariantCase{"NightFacadeGlowsInItsGlass", effect::kWindowsLit, 1.0f, MeshVariant::TexturedWindows},
                      VariantCase{"NightPaneGlowsAllOver", effect::kWindowsLit, 0.0f, MeshVariant::Windows}),
    cb::test::RowName{});

TEST(MeshVariants, EveryDefineIsOneTheMeshStageAsksFor) {
  // A define the source no longer tests would silently draw that surface as plain paint.
  const std::string fragment = mesh_shader().fragment;
  for (int v = 0; v < kMeshVariantCount; ++v) {
    std::string defines(mesh_variant_defines(static_cast<MeshVariant>(v)));
    for (std::size_t at = defines.find("#define "); at != std::string::npos; at = defines.find("#define ", at + 1)) {
      // 8 is the length of "#define ", so the name starts right after it and runs to the line's
      // end. If the last line has no newline, substr stops at the end of the string.
      const std::size_t start = at + 8;
      const std::string name = defines.substr(start, defines.find('\n', start) - start);
      // The closing bracket is part of the search, so a name that is only the start of a longer
      // one does not match.
      EXPECT_NE(fragment.find("defined(" + name + ")"), std::string::npos) << name;
    }
  }
}

// Two variants with equal defines would build the same shader, and one surface would lose its own
// look.
TEST(MeshVariants, EachVariantHasItsOwnDefines) {
  for (int a = 0; a < kMeshVariantCount; ++a)
    for (int b = a + 1; b < kMeshVariantCount; ++b)
      EXPECT_NE(mesh_variant_defines(static_cast<MeshVariant>(a)), mesh_variant_defines(static_cast<MeshVariant>(b)));
}

}  // namespace
}  // namespace cb::app
