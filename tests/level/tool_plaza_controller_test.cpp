// The toll controller on the bus: the toll lane and booth, the fuel stop, paying with coins and
// the per-frame payout of rewarded videos. The bus is moved by hand through real trigger volumes.
#include "level/level_scene.h"

#include "level/fuelbar.h"
#include "level/tool_plaza_controller.h"
#include "state/saved_keys.h"
#include "support/must.h"

#include <climits>
#include <string>

using cb::test::LevelSceneTest;
using Toll = cb::ToolPlazaController;

namespace {

// Along +z: the lane from 80 to 120 with the booth's stop line at 110, a fuel stop from 190 to 210.
constexpr float kBeforeLane = 50.0f;
constexpr float kInLane = 90.0f;
constexpr float kAtBooth = 106.0f;  // the bus is 10 m long: its nose touches the stop line
constexpr float kPastLane = 140.0f;
constexpr float kAtFuelStop = 200.0f;
constexpr float kPastFuelStop = 230.0f;

// What the advertising facade's reward hook does when a video has been watched to the end.
void video_rewarded() {
  if (Toll::justfuel)
    Toll::FuelAd = true;
  else
    Toll::ToolAd = true;
  cb::MainMenu::showAd = true;
}

cb::GameObject& volume(cb::GameObject& o, const char* tag, float z, glm::vec3 size, bool live = true) {
  o.set_tag(tag);
  o.set_position({0.0f, 0.0f, z});
  auto& c = o.add<cb::BoxCollider>();
  c.trigger = true;
  c.size = size;
  c.set_enabled(live);
  return o;
}

class ToolPlazaControllerTest : public LevelSceneTest {
 protected:
  Toll* toll = nullptr;
  cb::GameObject* lane = nullptr;
  cb::GameObject* booth = nullptr;
  cb::Animator* barrier = nullptr;
  cb::GameObject* fuel_stop = nullptr;
  cb::Animator* pump = nullptr;

  void SetUp() override {
    LevelSceneTest::SetUp();
    customise = [this](cb::Scene& s, cb::Gameplay& g) {
      cb::GameObject& bus = *g.Bus[0];
      bus.add<cb::BoxCollider>().size = {2.5f, 3.0f, 10.0f};
      toll = &bus.add<Toll>();
      toll->Toolpanel = &s.create("Toolpanel", false);
      toll->nocoins = &s.create("NoCoins", false);
      toll->FuelBtn = &s.create("FuelBtn", false);
      lane = &volume(s.create("Lane"), "TrafficTollLane", 100.0f, {4.0f, 4.0f, 40.0f});
      booth = &volume(lane->add_child("Booth"), "ToolStop", 110.0f, {4.0f, 4.0f, 1.0f}, false);
      barrier = &booth->add_child("Barrier").add<cb::Animator>();
      barrier->set_enabled(false);
      fuel_stop = &volume(s.create("FuelStop"), "FuelStop", 200.0f, {4.0f, 4.0f, 20.0f});
      pump = &fuel_stop->add_child("Pump").add<cb::Animator>();
      pump->set_enabled(false);
    };
  }

  cb::Gameplay& start() {
    cb::Gameplay& g = start_level();
    bus().set_rotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    drive_to(kBeforeLane);
    return g;
  }
  cb::GameObject& bus() { return cb::test::must(game().Bus.at(0), "bus 0"); }
  /// Puts the bus's centre at `z` on the lane and lets physics see it.
  void drive_to(float z) {
    bus().set_position({0.0f, 0.0f, z});
    engine.run_frames(3);
  }
  bool booth_live() const { return booth->get<cb::BoxCollider>()->enabled(); }
  bool held() { return body(0).kinematic; }
  void hold_at_booth() {
    drive_to(kInLane);
    drive_to(kAtBooth);
    ASSERT_TRUE(held());
  }
};

TEST_F(ToolPlazaControllerTest, RegistersItselfAndClearsTheVideoFlagsWhenTheSceneStarts) {
  Toll::ToolAd = Toll::FuelAd = Toll::justfuel = true;  // left over from the last scene
  start();
  EXPECT_EQ(Toll::Instance, toll);
  EXPECT_FALSE(Toll::ToolAd);
  EXPECT_FALSE(Toll::FuelAd);
  EXPECT_FALSE(Toll::justfuel);
}

TEST_F(ToolPlazaControllerTest, EachPassThroughTheLaneHoldsTheBusOnceAtTheBooth) {
  engine.store().SetInt(cb::keys::coins, 1200);
  start();
  EXPECT_FALSE(booth_live());
  drive_to(kInLane);
  EXPECT_TRUE(booth_live());
  EXPECT_FALSE(held());

  drive_to(kAtBooth);
  EXPECT_TRUE(held());
  EXPECT_TRUE(toll->Toolpanel->active_self());
  EXPECT_EQ(toll->Sound.get(), booth);
  EXPECT_FALSE(booth_live());
  EXPECT_FALSE(barrier->enabled());

  game().Plazacoins();
  EXPECT_EQ(engine.store().GetInt(cb::keys::coins), 700);
  EXPECT_TRUE(barrier->enabled());
  EXPECT_FALSE(held());
  EXPECT_FALSE(toll->Toolpanel->active_self());
  drive_to(kAtBooth + 1.0f);  // rolling on through the booth holds nothing
  EXPECT_FALSE(held());
  drive_to(kPastLane);
  EXPECT_FALSE(booth_live());

  // A second pass: the lane makes the booth live again.
  drive_to(kInLane);
  drive_to(kAtBooth);
  EXPECT_TRUE(held());
  EXPECT_TRUE(toll->Toolpanel->active_self());
}

TEST_F(ToolPlazaControllerTest, ExactlyFiveHundredCoinsPayAndFourHundredNinetyNineDoNot) {
  struct Case {
    int coins;
    int left;
    bool paid;
  };
  for (const Case c : {Case{500, 0, true}, Case{499, 499, false}, Case{INT_MAX, INT_MAX - 500, true},
                       Case{-1, -1, false}, Case{INT_MIN, INT_MIN, false}}) {
    SCOPED_TRACE(c.coins);
    engine.store().SetInt(cb::keys::coins, c.coins);
    start();
    hold_at_booth();
    game().Plazacoins();
    EXPECT_EQ(engine.store().GetInt(cb::keys::coins), c.left);
    EXPECT_EQ(barrier->enabled(), c.paid);
    EXPECT_EQ(held(), !c.paid);
    EXPECT_EQ(toll->Toolpanel->active_self(), !c.paid);
    EXPECT_EQ(toll->nocoins->active_self(), !c.paid);
  }
}

TEST_F(ToolPlazaControllerTest, TheFuelButtonShowsWhileTheBusIsInsideAFuelStop) {
  start();
  drive_to(kAtFuelStop);
  EXPECT_TRUE(toll->FuelBtn->active_self());
  EXPECT_EQ(toll->Sound.get(), fuel_stop);
  EXPECT_FALSE(held());
  drive_to(kPastFuelStop);
  EXPECT_FALSE(toll->FuelBtn->active_self());
  EXPECT_TRUE(fuel_stop->get<cb::BoxCollider>()->enabled());
}

TEST_F(ToolPlazaControllerTest, AfterAFuelStopATollPaymentOpensTheFuelStopsFirstChild) {
  engine.store().SetInt(cb::keys::coins, 1000);
  start();
  hold_at_booth();
  game().Plazacoins();
  drive_to(kAtFuelStop);
  barrier->set_enabled(false);  // the barrier has come down again
  game().Plazacoins();
  EXPECT_TRUE(pump->enabled());
  EXPECT_FALSE(barrier->enabled());
  EXPECT_EQ(engine.store().GetInt(cb::keys::coins), 0);
}

TEST_F(ToolPlazaControllerTest, ATollVideoOpensTheBarrierInTheNextFrameWithoutTakingCoins) {
  engine.store().SetInt(cb::keys::coins, 0);
  start();
  hold_at_booth();
  game().Plazacoins();  // not enough coins
  game().ShowRewarded();
  video_rewarded();
  EXPECT_TRUE(held());  // the reward waits for the controller's frame
  engine.frame(1.0 / 60);
  EXPECT_TRUE(barrier->enabled());
  EXPECT_FALSE(held());
  EXPECT_FALSE(toll->Toolpanel->active_self());
  EXPECT_TRUE(toll->nocoins->active_self());  // the toll controller never hides it
  EXPECT_FALSE(Toll::ToolAd);
  EXPECT_FALSE(cb::MainMenu::showAd);  // the menu will not credit this video again
  EXPECT_EQ(engine.store().GetInt(cb::keys::coins), 0);
}

TEST_F(ToolPlazaControllerTest, AFuelVideoNotWatchedToTheEndTurnsTheNextRewardIntoFuel) {
  start();
  cb::fuelbar::health = 30.0f;
  hold_at_booth();
  game().ShowRewarded1();  // the video is closed early: no reward
  engine.run_frames(10);
  EXPECT_TRUE(Toll::justfuel);

  game().ShowRewarded();  // at the booth
  video_rewarded();
  engine.frame(1.0 / 60);
  EXPECT_EQ(cb::fuelbar::health, 100.0f);
  EXPECT_TRUE(cb::Gameplay::full);
  EXPECT_TRUE(held());
  EXPECT_FALSE(barrier->enabled());
  EXPECT_FALSE(Toll::justfuel);
  EXPECT_FALSE(Toll::FuelAd);
  EXPECT_FALSE(cb::MainMenu::showAd);

  video_rewarded();  // the next video is the toll's
  engine.frame(1.0 / 60);
  EXPECT_FALSE(held());
}

TEST_F(ToolPlazaControllerTest, BothRewardsOfOneFrameAreAppliedInThatFrame) {
  start();
  cb::fuelbar::health = 10.0f;
  hold_at_booth();
  Toll::ToolAd = Toll::FuelAd = Toll::justfuel = cb::MainMenu::showAd = true;
  engine.frame(1.0 / 60);
  EXPECT_FALSE(held());
  EXPECT_TRUE(barrier->enabled());
  EXPECT_EQ(cb::fuelbar::health, 100.0f);
  EXPECT_FALSE(Toll::ToolAd);
  EXPECT_FALSE(Toll::FuelAd);
  EXPECT_FALSE(Toll::justfuel);
  EXPECT_FALSE(cb::MainMenu::showAd);
}

TEST_F(ToolPlazaControllerTest, APaymentOrRewardBeforeAnyStopReleasesTheBusAndClearsTheFlag) {
  for (const bool video : {false, true}) {
    SCOPED_TRACE(video ? "video" : "coins");
    engine.store().SetInt(cb::keys::coins, 600);
    start();
    toll->Toolpanel->set_active(true);
    body(0).kinematic = true;  // held by something other than a booth
    if (video) {
      video_rewarded();
      engine.frame(1.0 / 60);
    } else {
      game().Plazacoins();
    }
    EXPECT_FALSE(held());
    EXPECT_FALSE(toll->Toolpanel->active_self());
    EXPECT_FALSE(Toll::ToolAd);
    EXPECT_FALSE(cb::MainMenu::showAd);
    EXPECT_EQ(engine.store().GetInt(cb::keys::coins), video ? 600 : 100);
  }
}

// Neither button may wave the bus through an unpaid booth; once paid, both release it as usual.
TEST_F(ToolPlazaControllerTest, ResumeAndTheEngineButtonKeepABusHeldAtTheBoothUntilPaid) {
  for (const std::string button : {"Resume", "Engine"}) {
    SCOPED_TRACE(button);
    cb::Gameplay& g = start();
    hold_at_booth();
    auto press = [&] {
      if (button == "Resume") {
        g.Pause();
        g.Resume();
      } else {
        g.Engine();
      }
    };
    press();
    EXPECT_TRUE(held());
    EXPECT_TRUE(cb::ToolPlazaController::Instance->toll_due());
    EXPECT_FALSE(barrier->enabled());
    if (button == "Engine") {
      EXPECT_TRUE(cb::Gameplay::EngineSoundOn);  // the engine still starts
    }

    engine.store().SetInt(cb::keys::coins, 500);
    g.Plazacoins();
    EXPECT_FALSE(cb::ToolPlazaController::Instance->toll_due());
    press();
    EXPECT_FALSE(held());
  }
}

}  // namespace
