/*
 * Checks a frame rate display that smooths the frame time by moving a tenth of the way to the
 * newest one each frame, then shows its reciprocal. The smoothed value starts from zero, so the
 * text begins far too high and settles downwards.
 */
#include "support/engine_fixture.h"

#include "menu/fps_display_script.h"
#include "platform/ui.h"

#include <string>

using cb::test::EngineTest;

namespace {

class FPSDisplayScriptTest : public EngineTest {
 protected:
  cb::FPSDisplayScript* display = nullptr;

  void start(double fps) {
    // Set to something other than -1 so that the reset at start can be seen.
    engine.time().target_frame_rate = 30;
    load(
        [this](cb::Scene& s) {
          auto& o = s.create("FPS");
          display = &o.add<cb::FPSDisplayScript>();
          display->fpsTitle = &o.add<cb::Text>();
        },
        fps);
  }
  float shown() const { return std::stof(display->fpsTitle->text); }
};

TEST_F(FPSDisplayScriptTest, StartHandsTheFrameRateBackToTheDisplay) {
  start(60.0);
  EXPECT_EQ(engine.time().target_frame_rate, -1);
}

// A tenth of 1/60 s is 1/600 s, hence the 600 shown.
TEST_F(FPSDisplayScriptTest, FirstFrameMovesATenthOfTheWayFromZero) {
  start(60.0);
  EXPECT_FLOAT_EQ(display->deltaTime, 0.1f / 60.0f);
  EXPECT_NEAR(shown(), 600.0f, 0.01f);
}

// The gap shrinks to nine tenths each frame, so after eleven frames the text is still near 43.7.
TEST_F(FPSDisplayScriptTest, SteadyThirtyFramesPerSecondConvergesOnThirty) {
  start(30.0);
  engine.run_frames(10, 30.0);
  EXPECT_GT(shown(), 40.0f);  // still on its way down
  engine.run_frames(200, 30.0);
  EXPECT_NEAR(shown(), 30.0f, 0.001f);
}

TEST_F(FPSDisplayScriptTest, ShowsTheShortestTextOfTheRate) {
  start(0.8);  // one frame of 1.25 s: deltaTime 0.125, rate 8
  EXPECT_EQ(display->fpsTitle->text, "8");
}

TEST_F(FPSDisplayScriptTest, TimeScaleZeroStillShowsTheRealRate) {
  start(30.0);
  engine.time().time_scale = 0.0;
  engine.run_frames(210, 30.0);
  EXPECT_NEAR(shown(), 30.0f, 0.001f);
}

}  // namespace
