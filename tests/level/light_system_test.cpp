/*
 * Presses the light switches in a running level and checks that each lamp and its dashboard arrow
 * change together. Lamps are objects switched by their active state, while arrows are images
 * switched by their enabled state. The hazard button goes by its own click flag, which a single
 * indicator press leaves alone, so the result depends on the order of presses.
 */
#include "level/level_scene.h"

#include "level/light_system.h"

using cb::test::LevelSceneTest;

namespace {

class LightSystemTest : public LevelSceneTest {
 protected:
  cb::Light_system* lights = nullptr;

  void SetUp() override {
    LevelSceneTest::SetUp();
    customise = [this](cb::Scene& s, cb::Gameplay&) {
      auto& o = s.create("Lights");
      lights = &o.add<cb::Light_system>();
      lights->headLight = &o.add_child("HeadLight", false);
      lights->IndicatorLights = {&o.add_child("Left", false), &o.add_child("Right", false)};
    };
    // Started here rather than in each test, because the arrows belong to the running controller
    // and must exist before they are darkened.
    start_level();
    // The dashboard arrows start dark, as the lamps do.
    for (cb::Image* arrow : game().IndicatorLights) arrow->set_enabled(false);
  }
  bool lamp(int k) const { return lights->IndicatorLights[k]->active_self(); }
  bool arrow(int k) { return game().IndicatorLights[k]->enabled(); }
};

TEST_F(LightSystemTest, OneIndicatorSwitchesTheOtherOffAndASecondPressSwitchesItOff) {
  lights->StartLight(1);
  EXPECT_TRUE(lamp(1) && arrow(1));
  EXPECT_FALSE(lamp(0) || arrow(0));
  lights->StartLight(0);  // left while the right one blinks
  EXPECT_TRUE(lamp(0) && arrow(0));
  EXPECT_FALSE(lamp(1) || arrow(1));
  lights->StartLight(0);
  EXPECT_FALSE(lamp(0) || arrow(0) || lamp(1) || arrow(1));
}

// The argument is a choice between zero and non-zero, not an index, so 7 lights entry 1 of the
// two-entry list.
TEST_F(LightSystemTest, AnyNonZeroArgumentSelectsTheSecondIndicator) {
  lights->StartLight(7);
  EXPECT_TRUE(lamp(1));
  EXPECT_FALSE(lamp(0));
}

TEST_F(LightSystemTest, HazardLightsGoOnAndOffTogether) {
  // One side is already on, and the hazard press must light both sides instead of inverting each.
  lights->StartLight(0);
  lights->BothIndicator();
  EXPECT_TRUE(lamp(0) && lamp(1) && arrow(0) && arrow(1));
  EXPECT_TRUE(lights->click);
  lights->BothIndicator();
  EXPECT_FALSE(lamp(0) || lamp(1) || arrow(0) || arrow(1));
  EXPECT_FALSE(lights->click);
}

TEST_F(LightSystemTest, AnIndicatorPressedUnderHazardsDecidesAndTheNextHazardPressLeavesAllOff) {
  lights->BothIndicator();
  lights->StartLight(0);  // it was on: it goes off, the other stays on
  EXPECT_FALSE(lamp(0) || arrow(0));
  EXPECT_TRUE(lamp(1) && arrow(1));
  // The press follows click, not the lamps: click is still true from the first press, so the
  // remaining right lamp goes out and click becomes false.
  lights->BothIndicator();  // still marked on: everything off, and it stays off
  EXPECT_FALSE(lamp(0) || lamp(1) || arrow(0) || arrow(1));
  EXPECT_FALSE(lights->click);
}

TEST_F(LightSystemTest, HeadlightsToggle) {
  lights->headLightFunction();
  EXPECT_TRUE(lights->headLight->active_self());
  lights->headLightFunction();
  EXPECT_FALSE(lights->headLight->active_self());
}

}  // namespace
