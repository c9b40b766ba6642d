/*
 * Checks the decoding of UTF-8 into code points and the font that turns those points into glyph
 * quads from an atlas. The decoding tests need nothing installed, while the tests that draw load
 * whatever system font is found and skip without one. A string goes through decoding, then each
 * letter is looked up in the main font and the fallbacks and baked into the atlas on first use,
 * which raises the atlas version. The later tests follow that path with letters outside Latin,
 * letters no font has and arbitrary bytes.
 */
#include "app/window/text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace cb::app {
namespace {

TEST(Text, DecodesUtf8AndMarksBrokenBytes) {
  EXPECT_EQ(decode_utf8("A\xc3\xa9"), (std::vector<std::uint32_t>{'A', 0xe9}));
  EXPECT_EQ(decode_utf8("\xe2\x82\xac"), (std::vector<std::uint32_t>{0x20ac}));
  EXPECT_EQ(decode_utf8("\xc3"), (std::vector<std::uint32_t>{'?'}));
  // The literal is split because a hex escape takes as many hex digits as follow, and b is one.
  // The bad byte costs one mark and decoding resumes at the next byte.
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
  // The 0.5 centres the line in a block running from x 10 to 210. A left-aligned line would start
  // near 10, so a start past 80 shows the alignment was applied.
  font.layout("Go", 30.0f, {10.0f, 10.0f}, 200.0f, 0.5f, quads);
  ASSERT_EQ(quads.size(), 2u);
  EXPECT_GT(quads[0].p0.x, 80.0f);  // centred in the 200-pixel block
}

// Each refused sequence gives one mark per byte. Unchecked arithmetic would turn c0 af into a
// slash (0x2f), ed a0 80 into the surrogate 0xd800 and f4 90 80 80 into 0x110000, one past the
// last point. The final four-byte case is valid and must still decode.
TEST(Text, DecodingNeverTakesAnOverlongFormASurrogateOrAPointPastTheLast) {
  EXPECT_EQ(decode_utf8("\xc0\xaf"), (std::vector<std::uint32_t>{'?', '?'}));
  EXPECT_EQ(decode_utf8("\xed\xa0\x80"), (std::vector<std::uint32_t>{'?', '?', '?'}));
  EXPECT_EQ(decode_utf8("\xf4\x90\x80\x80"), (std::vector<std::uint32_t>{'?', '?', '?', '?'}));
  EXPECT_EQ(decode_utf8("\xf0\x9f\x9a\x8c"), (std::vector<std::uint32_t>{0x1f68c}));
}

// The installed main font, or a skip.
class SystemFont : public ::testing::Test {
 protected:
  // A skip or a fatal failure here keeps the test body from running, so the bodies can use the
  // font without checking it. Each test gets its own font with an atlas as it stands after
  // loading.
  void SetUp() override {
    const auto file = find_system_font();
    if (file.empty()) GTEST_SKIP() << "no system font installed (fonts-dejavu-core)";
    std::string error;
    ASSERT_TRUE(font.load(file, error)) << error;
  }
  Font font;
};

TEST_F(SystemFont, LettersBeyondLatinAreBakedWhenFirstDrawnFromTheFontsThatHaveThem) {
  const std::string cyrillic = "\xd0\x98\xd0\xb2\xd0\xb0\xd0\xbd";  // Иван
  const std::string greek = "\xce\xa3\xce\xbf\xcf\x86\xce\xaf\xce\xb1";  // Σοφία
  const std::string cjk = "\xe7\x8e\x8b\xe5\xb0\x8f\xe6\x98\x8e";  // 王小明
  const auto fallbacks = find_fallback_fonts();
  const bool has_cjk = std::any_of(fallbacks.begin(), fallbacks.end(),
                                   [](const auto& p) { return p.filename() == "wqy-microhei.ttc"; });
  // Read before anything is measured, so the later comparison covers the baking done by this test.
  const std::uint64_t at_load = font.atlas_version();
  const float question = font.measure("???", 34.0f).x;
  for (const std::string* text : {&cyrillic, &greek, &cjk}) {
    if (text == &cjk && !has_cjk) continue;
    SCOPED_TRACE(*text);
    std::vector<Font::Quad> quads;
    font.layout(*text, 34.0f, {0.0f, 0.0f}, 400.0f, 0.0f, quads);
    EXPECT_EQ(quads.size(), decode_utf8(*text).size());
    // Real letters, not question marks: each has its own place in the atlas and its own width.
    for (std::size_t i = 1; i < quads.size(); ++i) EXPECT_NE(quads[i].uv0, quads[0].uv0);
    // Six bytes are three Cyrillic or Greek letters, or two CJK ones, so the cut never splits a
    // letter.
    EXPECT_NE(font.measure(text->substr(0, 6), 34.0f).x, question);
  }
  EXPECT_GT(font.atlas_version(), at_load);
  // Drawn again, nothing more is baked.
  const std::uint64_t baked = font.atlas_version();
  // Empties the dirty range, so that any row marked afterwards comes from the repeat measurement
  // below. CJK is left out of that text because it may not have been drawn above.
  font.clear_dirty();
  font.measure(cyrillic + greek, 34.0f);
  EXPECT_EQ(font.atlas_version(), baked);
  EXPECT_EQ(font.dirty_rows().first, font.dirty_rows().end);
  // The skip comes last so that the Cyrillic and Greek checks run even without the CJK font.
  if (!has_cjk) GTEST_SKIP() << "no CJK font installed (fonts-wqy-microhei)";
}

TEST_F(SystemFont, ALetterNoFontHasShowsAsAQuestionMarkWithOneLogLine) {
  std::ostringstream log;
  font.set_log(&log);
  font.set_fallbacks({});  // no fallback fonts installed
  const std::string cjk = "\xe7\x8e\x8b\xe5\xb0\x8f";
  EXPECT_FLOAT_EQ(font.measure(cjk, 20.0f).x, font.measure("??", 20.0f).x);
  // A new letter and another size, yet the log must still hold a single line: the notice is not
  // repeated per letter or per size.
  font.measure(cjk + "\xe6\x98\x8e", 60.0f);
  const std::string lines = log.str();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 1) << lines;
  EXPECT_NE(lines.find("show as ?"), std::string::npos);
}

TEST_F(SystemFont, TextOfAnyBytesFromTheStoreLaysOutInsideTheAtlas) {
  std::ostringstream log;
  font.set_log(&log);
  std::string any;
  // Pushing bytes one by one keeps the zero byte, at which a plain literal would end. In this
  // order the lead bytes are followed by other lead bytes, so their sequences are broken; the tail
  // adds a valid emoji, a surrogate and a cut-off sequence.
  for (int b = 0; b < 256; ++b) any.push_back(static_cast<char>(b));
  any += "\xf0\x9f\x9a\x8c\xed\xa0\x80\xc3";
  std::vector<Font::Quad> quads;
  font.layout(any, 20.0f, {0.0f, 0.0f}, 2000.0f, 0.0f, quads);
  EXPECT_FALSE(quads.empty());
  for (const Font::Quad& q : quads) {
    EXPECT_GE(q.uv0.x, 0.0f);
    EXPECT_GE(q.uv0.y, 0.0f);
    EXPECT_LE(q.uv1.x, 1.0f);
    EXPECT_LE(q.uv1.y, 1.0f);
  }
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
