// The level controller's cabin buttons.
#include "level/level_scene.h"

#include "passengers/player_script.h"

using cb::test::LevelSceneTest;

namespace {

// Selects bus 1 instead of the default 0, so a button that always worked on the first bus would
// fail these checks.
class GameplayCabinTest : public LevelSceneTest {
 protected:
  void SetUp() override {
    LevelSceneTest::SetUp();
    // Must follow the base SetUp, which puts carNumber back to 0, and come before start_level().
    cb::MainMenu::carNumber = 1;
  }
};

TEST_F(GameplayCabinTest, DoorButtonOpensTheDoorsAndSendsTheConductorOut) {
  cb::GameObject* charpick = nullptr;
  customise = [&](cb::Scene& s, cb::Gameplay& g) {
    auto& stop = g.Bus[1]->add<cb::PlayerScript>();
    stop.game = &g;
    charpick = &s.create("WaitingPassengers", false);
    stop.charpick = charpick;
  };
  cb::Gameplay& g = start_level();
  g.BusDoorButton();
  EXPECT_TRUE(charpick->active_self());  // the stop controller's doorOpen ran
  EXPECT_EQ(g.BusDoorsound->play_count(), 1u);
  // The conductor is a swap of objects: the standing figure disappears while the one outside and
  // the seated character, both built inactive, appear.
  EXPECT_FALSE(g.StandingConductor[1]->active_self());
  EXPECT_TRUE(g.Conductor[1]->active_self());
  EXPECT_TRUE(g.SitCharacter[1]->active_self());
  EXPECT_TRUE(g.StandingConductor[0]->active_self());  // other buses untouched
  EXPECT_FALSE(g.Conductor[0]->active_self());
}

TEST_F(GameplayCabinTest, AirConditioningAndMirrorToggle) {
  cb::Gameplay& g = start_level();
  // The same button switches on and off by inverting the current state, so each test presses it
  // twice.
  g.AC();
  EXPECT_TRUE(g.Ac[1]->active_self());
  g.AC();
  EXPECT_FALSE(g.Ac[1]->active_self());
  g.Mirror();
  EXPECT_TRUE(g.Rear_cam[1]->active_self());
  g.Mirror();
  EXPECT_FALSE(g.Rear_cam[1]->active_self());
  EXPECT_FALSE(g.Ac[0]->active_self());
}

// Each bus has one moving wiper object and two resting ones. A press has to flip all three
// together, or moving and resting wipers would show at once.
TEST_F(GameplayCabinTest, WipersSwapMovingAndResting) {
  cb::Gameplay& g = start_level();
  g.Wiper();
  EXPECT_TRUE(g.Wiper_on[1]->active_self());
  EXPECT_FALSE(g.Wiper_off[1]->active_self());
  EXPECT_FALSE(g.Wiper_off1[1]->active_self());
  g.Wiper();
  EXPECT_FALSE(g.Wiper_on[1]->active_self());
  EXPECT_TRUE(g.Wiper_off[1]->active_self());
  EXPECT_TRUE(g.Wiper_off1[1]->active_self());
}

TEST_F(GameplayCabinTest, EngineStartsTheSoundAndReleasesTheBus) {
  cb::Gameplay& g = start_level();
  // The scene builds the body free to roll, so it is first held by both drag and kinematic state;
  // the engine button must undo both.
  body(1).drag = 2.5f;
  body(1).kinematic = true;
  g.Engine();
  EXPECT_TRUE(cb::Gameplay::EngineSoundOn);
  EXPECT_EQ(body(1).drag, 0.01f);
  EXPECT_FALSE(body(1).kinematic);
}

// At the bay the engine starts but the bus stays parked until the passengers are aboard.
TEST_F(GameplayCabinTest, EngineAtTheStopKeepsTheBusParkedUntilBoardingIsDone) {
  cb::Gameplay& g = start_level();
  auto& stop = g.Bus[1]->add<cb::PlayerScript>();
  cb::PlayerScript::Instance = &stop;
  stop.arrived = true;  // standing in the bay, boarding under way
  body(1).drag = 2.5f;
  g.Engine();
  EXPECT_TRUE(cb::Gameplay::EngineSoundOn);
  // The sound has started but the drag is untouched, because the bus has arrived and boarding is
  // not finished.
  EXPECT_EQ(body(1).drag, 2.5f);
  stop.boarded = true;
  // A second press is needed: setting boarded does not release the bus by itself here.
  g.Engine();
  EXPECT_EQ(body(1).drag, 0.01f);
  // The pointer is static while the component belongs to this scene, so it is cleared before later
  // tests could see it.
  cb::PlayerScript::Instance = nullptr;
}

TEST_F(GameplayCabinTest, DragSwitchSetsTheTwoDrags) {
  cb::Gameplay& g = start_level();
  g.dragUp();
  EXPECT_EQ(body(1).drag, 0.2f);
  g.dragdown();
  EXPECT_EQ(body(1).drag, 0.01f);
}

TEST_F(GameplayCabinTest, SpeedFactorAndItsPanel) {
  cb::Gameplay& g = start_level();
  g.Speed2X();
  // Speed_2X is a switch with the values 0 and 1, not the factor itself.
  EXPECT_EQ(cb::Gameplay::Speed_2X, 1);
  g.Speed1X();
  EXPECT_EQ(cb::Gameplay::Speed_2X, 0);
  // One button opens and closes the panel, and Panel_Open has to follow the panel's state at each
  // press.
  g.SPED();
  EXPECT_TRUE(g.SPEED_BOOST->active_self());
  EXPECT_EQ(g.Panel_Open, 1);
  g.SPED();
  EXPECT_FALSE(g.SPEED_BOOST->active_self());
  EXPECT_EQ(g.Panel_Open, 0);
}

}  // namespace
