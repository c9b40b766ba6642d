/*
 * Switches on an indicator and steps game time to check that its child lamp starts lit and toggles
 * every 0.3 seconds until the indicator is switched off.
 */
#include "support/engine_fixture.h"

#include "level/blink_light.h"

using cb::test::EngineTest;

namespace {

class BlinkLightTest : public EngineTest {
 protected:
  cb::GameObject* blinker = nullptr;
  cb::GameObject* lamp = nullptr;

  void SetUp() override {
    load([this](cb::Scene& s) {
      blinker = &s.create("Indicator", false);
      blinker->add<cb::BlinkLight>();
      lamp = &blinker->add_child("Lamp", false);
    });
  }
};

TEST_F(BlinkLightTest, LitOnActivationThenDarkAndLitEvery300msOfGameTime) {
  blinker->set_active(true);
  EXPECT_TRUE(lamp->active_self());
  engine.run_for(0.25, 100);
  EXPECT_TRUE(lamp->active_self());
  engine.run_for(0.1, 100);  // 0.35 s
  EXPECT_FALSE(lamp->active_self());
  engine.run_for(0.3, 100);  // 0.65 s
  EXPECT_TRUE(lamp->active_self());
}

TEST_F(BlinkLightTest, HoldsStillAtTimeScaleZero) {
  blinker->set_active(true);
  // With the scale at zero the two seconds add no game time, so the first toggle never comes due.
  engine.time().time_scale = 0.0;
  engine.run_for(2.0, 100);
  EXPECT_TRUE(lamp->active_self());
}

TEST_F(BlinkLightTest, DeactivationEndsTheLoopAndTheNextActivationStartsLit) {
  blinker->set_active(true);
  // Stops in the dark phase, so the next activation has to light the lamp itself.
  engine.run_for(0.35, 100);
  ASSERT_FALSE(lamp->active_self());
  blinker->set_active(false);
  engine.run_for(1.0, 100);
  blinker->set_active(true);
  EXPECT_TRUE(lamp->active_self());
  engine.run_for(0.25, 100);
  EXPECT_TRUE(lamp->active_self());  // a fresh half period, not the old loop's timing
  // A single running task shows that the old loop did not survive beside the new one.
  EXPECT_EQ(engine.scheduler().running(), 1u);
}

}  // namespace
