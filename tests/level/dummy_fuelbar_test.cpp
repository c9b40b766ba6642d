// The fuel panel's gauge: it opens at the driving gauge's last fill and animates the refill
// requests, clearing each once its mark is reached.
#include "level/level_scene.h"

#include "level/dummy_fuelbar.h"
#include "level/fuelbar.h"

using cb::test::LevelSceneTest;

namespace {

// Adds a fuel panel with its own gauge to the level scene; the pointers are filled in when
// start_level() builds that scene.
class DummyFuelbarTest : public LevelSceneTest {
 protected:
  cb::dummyfuelbar* gauge = nullptr;
  cb::Image* image = nullptr;

  void SetUp() override {
    LevelSceneTest::SetUp();
    customise = [this](cb::Scene& s, cb::Gameplay& g) {
      g.Fuelpanel = &s.create("Fuelpanel", false);
      auto& o = g.Fuelpanel->add_child("PanelGauge");
      image = &o.add<cb::Image>();
      gauge = &o.add<cb::dummyfuelbar>();
    };
  }
  /// Opens the panel with the driving gauge last at `fill`.
  void open_at(float fill) {
    // Must be set before the panel opens, because the gauge takes its starting fill from this
    // shared value.
    cb::fuelbar::Gethealth = fill;
    game().FuelPanelActive();
  }
};

TEST_F(DummyFuelbarTest, OpensAtTheDrivingGaugesLastFill) {
  start_level();
  open_at(0.3f);
  EXPECT_EQ(gauge->healthBar, image);
  EXPECT_FLOAT_EQ(image->fill_amount, 0.3f);
  engine.run_frames(5);  // no request: no movement
  EXPECT_FLOAT_EQ(image->fill_amount, 0.3f);
}

TEST_F(DummyFuelbarTest, EachRequestRisesAHundredthAFrameToItsMarkThenClears) {
  struct Case {
    bool* flag;
    float mark;
  };
  for (const Case c : {Case{&cb::Gameplay::full, 1.0f}, Case{&cb::Gameplay::half, 0.5f},
                       Case{&cb::Gameplay::quarter, 0.25f}}) {
    SCOPED_TRACE(c.mark);
    // Each case builds a new level, which also points image and gauge at the new objects.
    start_level();
    open_at(0.05f);
    *c.flag = true;
    engine.frame(1.0 / 60);
    EXPECT_FLOAT_EQ(image->fill_amount, 0.05f);  // trails the shared value by a frame
    EXPECT_FLOAT_EQ(cb::fuelbar::Gethealth, 0.06f);
    engine.frame(1.0 / 60);
    EXPECT_FLOAT_EQ(image->fill_amount, 0.06f);

    int frames = 2;
    // The cap ends the loop if a request is never cleared, and the check after it then fails.
    while (*c.flag && frames < 200) {
      engine.frame(1.0 / 60);
      ++frames;
    }
    EXPECT_FALSE(*c.flag);
    EXPECT_GE(image->fill_amount, c.mark);
    // The last step may overshoot the mark by up to a hundredth; the extra 0.001 allows for float
    // rounding.
    EXPECT_LT(image->fill_amount, c.mark + 0.011f);
    // From 0.05 to 0.5 there are 45 steps, plus two frames for the trailing image and the
    // clearing, so about 47.
    EXPECT_NEAR(frames, (c.mark - 0.05f) / 0.01f + 2, 1.5);
    const float reached = image->fill_amount;
    engine.run_frames(5);
    EXPECT_EQ(image->fill_amount, reached);
  }
}

TEST_F(DummyFuelbarTest, ARequestWhoseMarkIsPassedClearsWithoutMoving) {
  start_level();
  open_at(0.6f);
  cb::Gameplay::half = true;
  cb::Gameplay::quarter = true;
  engine.frame(1.0 / 60);
  EXPECT_FALSE(cb::Gameplay::half);
  EXPECT_FALSE(cb::Gameplay::quarter);
  EXPECT_FLOAT_EQ(image->fill_amount, 0.6f);
  EXPECT_FLOAT_EQ(cb::fuelbar::Gethealth, 0.6f);
}

TEST_F(DummyFuelbarTest, APurchaseInThePanelAnimatesFromTheLowFuelMark) {
  engine.store().SetInt("coins", 300);
  // Keeps a copy of the fixture's setup and runs it first, so the panel exists before the driving
  // gauge is added.
  customise = [this, base = customise](cb::Scene& s, cb::Gameplay& g) {
    base(s, g);
    g.DrivingCanvas->add_child("FuelGauge").add<cb::fuelbar>();
  };
  cb::Gameplay& g = start_level();
  cb::fuelbar::health = 5.0f;
  engine.frame(1.0 / 60);  // the driving gauge opens the panel
  ASSERT_TRUE(g.Fuelpanel->active_self());
  EXPECT_FLOAT_EQ(image->fill_amount, 0.05f);
  g.Fuel300();
  EXPECT_EQ(cb::fuelbar::health, 55.0f);
  // The rise from 0.05 to the half mark takes about 47 frames, so 60 are enough.
  engine.run_frames(60);
  EXPECT_FALSE(cb::Gameplay::half);
  EXPECT_GE(image->fill_amount, 0.5f);
}

}  // namespace
