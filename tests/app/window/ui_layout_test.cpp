#include "app/window/ui_layout.h"

#include "platform/engine.h"
#include "platform/ui.h"
#include "platform/ui_looks.h"

#include <gtest/gtest.h>

namespace cb::app {
namespace {

UiRect& place(GameObject& o, glm::vec2 amin, glm::vec2 amax, glm::vec2 omin, glm::vec2 omax, glm::vec4 colour = {}) {
  auto& r = o.add<UiRect>();
  r.anchor_min = amin;
  r.anchor_max = amax;
  r.offset_min = omin;
  r.offset_max = omax;
  r.color = colour;
  return r;
}

class UiLayoutTest : public ::testing::Test {
 protected:
  Engine engine;
  GameObject* canvas = nullptr;
  GameObject* box = nullptr;
  GameObject* button = nullptr;
  GameObject* label = nullptr;
  int clicks = 0;

  void SetUp() override {
    engine.register_scene(0, "Ui", [this](Scene& s) {
      canvas = &s.create("Canvas");
      place(*canvas, {0, 0}, {1, 1}, {0, 0}, {0, 0});
      // 200 x 100 reference pixels centred on the point 3/4 across, 1/4 up.
      box = &canvas->add_child("Box");
      place(*box, {0.75f, 0.25f}, {0.75f, 0.25f}, {-100, -50}, {100, 50}, {1, 0, 0, 1});
      button = &box->add_child("Button");
      place(*button, {0, 0}, {0.5f, 1}, {10, 10}, {-10, -10}, {0, 0, 1, 1});
      button->add<Button>().bind("Press", [this] { ++clicks; });
      label = &button->add_child("Label");
      place(*label, {0, 0}, {1, 1}, {0, 0}, {0, 0});
      label->add<Text>().text = "Go";
      s.create("Hidden", false).add<UiRect>();
    });
    engine.load_scene(0);
    engine.frame(1.0 / 60);
  }
  UiLayout at(glm::vec2 screen) { return layout_ui({engine.active_scene()}, screen); }
};

TEST_F(UiLayoutTest, AnchorsAndOffsetsAtTheReferenceSize) {
  const UiLayout l = at({1280, 720});
  EXPECT_FLOAT_EQ(l.scale, 1.0f);
  ASSERT_EQ(l.elements.size(), 4u);  // inactive objects are not laid out
  const ScreenBox* b = box_of(l, box);
  ASSERT_NE(b, nullptr);
  // x: 960 ± 100; y: the widget area is the 660 pixels above the 60-pixel banner strip, so a
  // quarter up is 720 - 60 - 165 ± 50 (anchors count from the bottom, boxes from the top).
  EXPECT_FLOAT_EQ(b->min.x, 860.0f);
  EXPECT_FLOAT_EQ(b->max.x, 1060.0f);
  EXPECT_FLOAT_EQ(b->min.y, 445.0f);
  EXPECT_FLOAT_EQ(b->max.y, 545.0f);
  const ScreenBox* inner = box_of(l, button);
  EXPECT_FLOAT_EQ(inner->min.x, 870.0f);
  EXPECT_FLOAT_EQ(inner->max.x, 950.0f);
  EXPECT_FLOAT_EQ(inner->min.y, 455.0f);
  EXPECT_FLOAT_EQ(inner->max.y, 535.0f);
}

TEST_F(UiLayoutTest, NoWidgetReachesIntoTheBannerStrip) {
  for (const glm::vec2 screen : {glm::vec2{1280, 720}, glm::vec2{1920, 1080}, glm::vec2{1024, 768}}) {
    const ScreenBox strip = banner_strip(screen);
    EXPECT_NEAR(strip.size().y, kBannerStripHeight * ui_scale(screen), 1e-3f);
    const UiLayout l = at(screen);
    const ScreenBox* whole = box_of(l, canvas);  // a full-screen canvas
    ASSERT_NE(whole, nullptr);
    EXPECT_FLOAT_EQ(whole->min.y, 0.0f);
    EXPECT_FLOAT_EQ(whole->max.y, strip.min.y);
    EXPECT_FLOAT_EQ(whole->max.x, screen.x);
  }
}

TEST_F(UiLayoutTest, OffsetsScaleWithTheWindow) {
  const UiLayout l = at({2560, 1440});
  EXPECT_FLOAT_EQ(l.scale, 2.0f);
  const ScreenBox* b = box_of(l, box);
  EXPECT_FLOAT_EQ(b->min.x, 1720.0f);
  EXPECT_FLOAT_EQ(b->max.x, 2120.0f);
  // A narrow window scales by its width so nothing overflows.
  EXPECT_FLOAT_EQ(at({640, 720}).scale, 0.5f);
}

TEST_F(UiLayoutTest, ThePointerReachesTheButtonThroughItsLabel) {
  const UiLayout l = at({1280, 720});
  EXPECT_EQ(pointer_target(l, {900, 495}), button);
  // On the red box beside the button: the panel takes the pointer but is no control.
  EXPECT_EQ(pointer_target(l, {1000, 495}), nullptr);
  EXPECT_EQ(topmost_at(l, {1000, 495})->object, box);
  EXPECT_EQ(pointer_target(l, {100, 100}), nullptr);
}

TEST_F(UiLayoutTest, ABlockingPanelAboveHidesTheButton) {
  auto& cover = engine.active_scene()->create("Cover");
  place(cover, {0, 0}, {1, 1}, {0, 0}, {0, 0}, {0, 0, 0, 0.7f});
  EXPECT_EQ(pointer_target(at({1280, 720}), {900, 495}), nullptr);
  cover.get<UiRect>()->color.a = 0.0f;  // a transparent container lets it through
  EXPECT_EQ(pointer_target(at({1280, 720}), {900, 495}), button);
}

TEST_F(UiLayoutTest, AnOpenDialogKeepsThePointerFromWhatIsBehindIt) {
  auto& dialog = engine.active_scene()->create("Dialog");
  place(dialog, {0.0f, 0.0f}, {0.0f, 0.0f}, {0, 0}, {200, 200}, {0, 0, 0, 1});
  dialog.add<UiLook>().kind = LookKind::Dialog;
  EXPECT_EQ(pointer_target(at({1280, 720}), {900, 495}), nullptr);  // outside the card, over the button
  dialog.set_active(false);
  EXPECT_EQ(pointer_target(at({1280, 720}), {900, 495}), button);
}

TEST_F(UiLayoutTest, AButtonThatCannotBePressedIsNoTarget) {
  button->get<Button>()->interactable = false;
  EXPECT_EQ(pointer_target(at({1280, 720}), {900, 495}), nullptr);
}

}  // namespace
}  // namespace cb::app
