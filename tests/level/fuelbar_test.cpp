// The driving fuel gauge on the HUD: a full tank at the start, the per-frame drain and the fuel
// panel at 5 %.
#include "level/level_scene.h"

#include "level/fuelbar.h"

using cb::test::LevelSceneTest;

namespace {

class FuelbarTest : public LevelSceneTest {
 protected:
  cb::fuelbar* gauge = nullptr;
  cb::Image* image = nullptr;
  // Becomes the gauge's maxhealth while the scene is being built, so a test that wants another
  // tank size must set it before start_level().
  float tank = 100.0f;

  void SetUp() override {
    LevelSceneTest::SetUp();
    customise = [this](cb::Scene& s, cb::Gameplay& g) {
      g.Fuelpanel = &s.create("Fuelpanel", false);
      auto& o = g.DrivingCanvas->add_child("FuelGauge");
      image = &o.add<cb::Image>();
      gauge = &o.add<cb::fuelbar>();
      gauge->maxhealth = tank;
    };
  }
};

TEST_F(FuelbarTest, ALevelStartsWithAFullTankAndBurnsAFixedStepEachFrame) {
  tank = 80.0f;
  cb::fuelbar::health = 12.0f;  // from the last level
  start_level();
  EXPECT_EQ(gauge->healthBar, image);
  // start_level() has already run one frame, so one step of 0.003 is gone from the full tank of
  // 80.
  const float after_first = cb::fuelbar::health;
  EXPECT_FLOAT_EQ(after_first, 80.0f - 0.003f);
  engine.run_frames(100);
  EXPECT_NEAR(cb::fuelbar::health, after_first - 100 * 0.003f, 1e-3f);
  // The image is filled before the frame's fuel is burnt, so it shows the health from one step
  // earlier; hence the added 0.003.
  EXPECT_NEAR(image->fill_amount, (cb::fuelbar::health + 0.003f) / 80.0f, 1e-5f);
  EXPECT_FLOAT_EQ(cb::fuelbar::Gethealth, image->fill_amount);
}

TEST_F(FuelbarTest, AtFivePercentThePanelOpensAndTheFuelStopsFalling) {
  cb::Gameplay& g = start_level();
  cb::fuelbar::health = 5.0f;
  engine.frame(1.0 / 60);
  EXPECT_TRUE(g.Fuelpanel->active_self());
  EXPECT_FALSE(g.DrivingCanvas->active_self());
  EXPECT_EQ(body(0).drag, 2.5f);
  EXPECT_FLOAT_EQ(cb::fuelbar::Gethealth, 0.05f);
  engine.run_frames(50);
  EXPECT_EQ(cb::fuelbar::health, 5.0f);
}

// 5.002 is still above the limit, so the first frame burns 0.003 and leaves 4.999; the limit is
// checked again only in the next frame, which opens the panel.
TEST_F(FuelbarTest, JustAboveFivePercentItBurnsOnceMoreBeforeThePanelOpens) {
  cb::Gameplay& g = start_level();
  cb::fuelbar::health = 5.002f;
  engine.frame(1.0 / 60);
  EXPECT_FALSE(g.Fuelpanel->active_self());
  EXPECT_LT(cb::fuelbar::health, 5.0f);
  engine.frame(1.0 / 60);
  EXPECT_TRUE(g.Fuelpanel->active_self());
}

TEST_F(FuelbarTest, ClosingThePanelWithoutBuyingOpensItAgain) {
  cb::Gameplay& g = start_level();
  cb::fuelbar::health = 5.0f;
  engine.frame(1.0 / 60);
  // Closing does not add fuel, so the gauge finds the tank at the limit again in the next frame.
  g.FuelPanelClose();
  engine.frame(1.0 / 60);
  EXPECT_TRUE(g.Fuelpanel->active_self());
}

TEST_F(FuelbarTest, InModeTwoTheModeOnePanelStaysShut) {
  cb::Gameplay& g = start_level();
  // Set after start_level(), because a level start puts the mode back to 0, which is mode one.
  cb::MainMenu::mode = 1;
  cb::fuelbar::health = 2.0f;
  engine.run_frames(5);
  EXPECT_FALSE(g.Fuelpanel->active_self());
  EXPECT_EQ(cb::fuelbar::health, 2.0f);
}

}  // namespace
