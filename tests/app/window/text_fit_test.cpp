// Fitting a text to its box: smaller down to the minimum size, then, for a chosen name, an
// ellipsis; the layout check holds texts to the same rule and to the margin inside their box.

#include "app/window/layout_check.h"
#include "app/window/layout_faults.h"
#include "app/window/text.h"
#include "app/window/text_fit.h"
#include "platform/engine.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "support/named_rows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace cb::app {
namespace {

const Font* system_font() { return layout_font(); }

constexpr const char* kEllipsis = "\xE2\x80\xA6";

TEST(TextFit, ShrinksToTheMinimumSizeAndThenShortensANameNeverBelowIt) {
  const Font* font = system_font();
  if (!font) GTEST_SKIP() << "no system font installed (fonts-dejavu-core)";
  const std::string name = "The Very Long Bus Company";
  const float width = font->measure(name, 20.0f).x;

  // Room for it: drawn as asked.
  FittedText fit = fit_text(*font, name, {width + 2.0f, 40.0f}, 20.0f, 14.0f, true);
  EXPECT_EQ(fit.text, name);
  EXPECT_FLOAT_EQ(fit.px, 20.0f);
  // A little short: a bit smaller, whole.
  fit = fit_text(*font, name, {width * 0.85f, 40.0f}, 20.0f, 14.0f, true);
  EXPECT_EQ(fit.text, name);
  EXPECT_GE(fit.px, 14.0f);
  EXPECT_LT(fit.px, 20.0f);
  // Far too short: the minimum size, cut at a letter and ended in an ellipsis that fits.
  fit = fit_text(*font, name, {width * 0.4f, 40.0f}, 20.0f, 14.0f, true);
  EXPECT_FLOAT_EQ(fit.px, 14.0f);
  ASSERT_GT(fit.text.size(), 3u);
  EXPECT_EQ(fit.text.substr(fit.text.size() - 3), kEllipsis);
  EXPECT_EQ(name.rfind(fit.text.substr(0, fit.text.size() - 3), 0), 0u);
  EXPECT_LE(font->measure(fit.text, 14.0f).x, width * 0.4f);
  // A text that is not a name keeps its words, at the minimum size.
  fit = fit_text(*font, name, {width * 0.4f, 40.0f}, 20.0f, 14.0f, false);
  EXPECT_EQ(fit.text, name);
  EXPECT_FLOAT_EQ(fit.px, 14.0f);
  // A text asked smaller than the minimum is not blown up.
  EXPECT_FLOAT_EQ(fit_text(*font, "FPS", {200.0f, 40.0f}, 12.0f, 14.0f, false).px, 12.0f);
}

TEST(TextFit, ShorteningCutsAtALetterAndDropsASpaceBeforeTheEllipsis) {
  const Font* font = system_font();
  if (!font) GTEST_SKIP() << "no system font installed (fonts-dejavu-core)";
  const std::string name = "Ab \xC3\x89\xC3\x89\xC3\x89\xC3\x89\xC3\x89\xC3\x89";  // "Ab ÉÉÉÉÉÉ"
  const float room = font->measure(std::string("Ab ") + kEllipsis, 20.0f).x + 1.0f;
  const std::string s = shortened(*font, name, room, 20.0f);
  EXPECT_EQ(s, std::string("Ab") + kEllipsis);
  EXPECT_EQ(shortened(*font, "Ana", 500.0f, 20.0f), "Ana");
}

struct TextCase {
  const char* name;
  const char* text;
  int size;
  float box_width;  ///< pixels at 720p
  bool shorten;
  const char* fault;  ///< part of the fault line, or "" for none
};
CITYBUS_ROWS_PRINT_AS_NAME(TextCase)

class TextFaults : public ::testing::TestWithParam<TextCase> {};

TEST_P(TextFaults, TextsKeepTheMinimumSizeAndClearOfTheirBoxesSides) {
  const Font* font = system_font();
  if (!font) GTEST_SKIP() << "no system font installed (fonts-dejavu-core)";
  const TextCase c = GetParam();
  const float fit = font->measure("Release", 22.0f).x;  // the words the widths are made from
  Engine engine;
  engine.register_scene(0, "Ui", [&](Scene& s) {
    GameObject& canvas = s.create("Canvas");
    canvas.add<UiRect>();
    GameObject& o = canvas.add_child("Label");
    auto& r = o.add<UiRect>();
    r.anchor_min = r.anchor_max = {0.5f, 0.5f};
    r.offset_min = {-c.box_width * fit / 2.0f, -20.0f};
    r.offset_max = {c.box_width * fit / 2.0f, 20.0f};
    auto& t = o.add<Text>();
    t.text = c.text;
    t.font_size = c.size;
    t.shorten = c.shorten;
  });
  engine.load_scene(0);
  engine.frame(1.0 / 60);
  const std::vector<const Scene*> scenes{engine.active_scene()};
  const std::vector<std::string> faults = layout_faults(layout_ui(scenes, {1280, 720}), scenes, {1280, 720}, font);
  if (std::string(c.fault).empty()) {
    EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
  } else {
    ASSERT_EQ(faults.size(), 1u) << ::testing::PrintToString(faults);
    EXPECT_NE(faults[0].find(c.fault), std::string::npos) << faults[0];
  }
}

// Widths are in multiples of the width "Release" takes at 22 px.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextFaults,
    ::testing::Values(TextCase{"room_to_spare", "Release", 22, 1.5f, false, ""},
                      TextCase{"at_the_edge", "Release", 22, 1.02f, false, "touches its box's edge"},
                      TextCase{"wider_than_its_box", "Release", 22, 0.8f, false, "is wider than its box"},
                      TextCase{"under_the_minimum", "Release", 12, 2.0f, false, "under the minimum text size"},
                      TextCase{"a_long_name_shortened", "Release Release Release", 22, 1.0f, true, ""},
                      TextCase{"a_name_under_the_minimum", "Release", 13, 2.0f, true, "under the minimum text size"}),
    cb::test::RowName{});

}  // namespace
}  // namespace cb::app
