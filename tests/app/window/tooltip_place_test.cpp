// A tooltip never lands on another control: beside the control on the right where that is free,
// else on the left, above or below.

#include "app/window/tooltip_place.h"

#include "platform/engine.h"
#include "platform/ui.h"

#include <gtest/gtest.h>

namespace cb::app {
namespace {

class TooltipPlace : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.register_scene(0, "Ui", [](Scene& s) {
      GameObject& canvas = s.create("Canvas");
      canvas.add<UiRect>();
      // A row of three 64 px buttons at the left edge, 8 px apart, 100 px from the top.
      for (int i = 0; i < 3; ++i) {
        GameObject& b = canvas.add_child("B" + std::to_string(i));
        auto& r = b.add<UiRect>();
        r.anchor_min = r.anchor_max = {0.0f, 1.0f};
        r.offset_min = {24.0f + 72.0f * static_cast<float>(i), -164.0f};
        r.offset_max = r.offset_min + glm::vec2(64.0f, 64.0f);
        b.add<Button>();
      }
    });
    engine.load_scene(0);
    engine.frame(1.0 / 60);
  }
  ScreenBox tip_for(const char* name, glm::vec2 size) {
    const std::vector<const Scene*> scenes{engine.active_scene()};
    const UiLayout layout = layout_ui(scenes, {1280, 720});
    const GameObject* o = engine.active_scene()->find(name);
    return tooltip_box(layout, o, *box_of(layout, o), size, 8.0f);
  }
  Engine engine;
};

TEST_F(TooltipPlace, BesideOnTheRightWhenThatIsFree) {
  const ScreenBox b = tip_for("B2", {120, 24});
  EXPECT_FLOAT_EQ(b.min.x, 24.0f + 144.0f + 64.0f + 8.0f);
}

TEST_F(TooltipPlace, AboveWhenTheNextControlIsOnTheRightAndTheScreenEdgeOnTheLeft) {
  const ScreenBox b = tip_for("B0", {120, 24});
  EXPECT_FLOAT_EQ(b.max.y, 100.0f - 8.0f) << "above the button";
  EXPECT_GE(b.min.x, 0.0f);
}

TEST_F(TooltipPlace, BetweenTwoControlsItGoesAbove) {
  // B1 has B2 on its right and B0 on its left.
  const ScreenBox b = tip_for("B1", {40, 24});
  EXPECT_LT(b.max.y, 100.0f);
}

}  // namespace
}  // namespace cb::app
