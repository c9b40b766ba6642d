#include "app/window/text.h"

#include <gtest/gtest.h>

namespace cb::app {
namespace {

TEST(Text, DecodesUtf8AndMarksBrokenBytes) {
  EXPECT_EQ(decode_utf8("A\xc3\xa9"), (std::vector<std::uint32_t>{'A', 0xe9}));
  EXPECT_EQ(decode_utf8("\xe2\x82\xac"), (std::vector<std::uint32_t>{0x20ac}));
  EXPECT_EQ(decode_utf8("\xc3"), (std::vector<std::uint32_t>{'?'}));
  EXPECT_EQ(decode_utf8("\xff" "b"), (std::vector<std::uint32_t>{'?', 'b'}));
}

TEST(Text, ASystemFontMeasuresInProportion) {
  const auto file = find_system_font();
  if (file.empty()) GTEST_SKIP() << "no system font installed (fonts-dejavu-core)";
  Font font;
  std::string error;
  ASSERT_TRUE(font.load(file, error)) << error;
  const glm::vec2 small = font.measure("Level Complete", 20.0f);
  const glm::vec2 big = font.measure("Level Complete", 40.0f);
  EXPECT_GT(small.x, 50.0f);
  EXPECT_NEAR(big.x / small.x, 2.0f, 0.15f);
  EXPECT_GT(font.measure("45\nKMH", 30.0f).y, font.measure("45", 30.0f).y * 1.8f);
  std::vector<Font::Quad> quads;
  font.layout("Go", 30.0f, {10.0f, 10.0f}, 200.0f, 0.5f, quads);
  ASSERT_EQ(quads.size(), 2u);
  EXPECT_GT(quads[0].p0.x, 80.0f);  // centred in the 200-pixel block
}

TEST(Text, ANonFontFileIsRefused) {
  Font font;
  std::string error;
  EXPECT_FALSE(font.load("/definitely/not/here.ttf", error));
  EXPECT_FALSE(font.loaded());
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace cb::app
