#include "support/engine_fixture.h"

#include "level/tool_plaza_controller.h"
#include "platform/animator.h"
#include "platform/physics.h"
#include "state/process_state.h"
#include "state/saved_keys.h"

using cb::test::EngineTest;

namespace {

class ToolPlazaControllerTest : public EngineTest {
 protected:
  cb::ToolPlazaController* toll = nullptr;
  cb::RigidBody* body = nullptr;
  cb::GameObject* booth = nullptr;
  cb::Animator* barrier = nullptr;

  void SetUp() override {
    cb::reset_process_state();
    cb::ToolPlazaController::ToolAd = cb::ToolPlazaController::FuelAd = cb::ToolPlazaController::justfuel = true;
    load([this](cb::Scene& s) {
      auto& bus = s.create("Bus");
      body = &bus.add<cb::RigidBody>();
      toll = &bus.add<cb::ToolPlazaController>();
      toll->Toolpanel = &s.create("Toolpanel");
      toll->nocoins = &s.create("NoCoins", false);
      booth = &s.create("TollStop");
      barrier = &booth->add_child("Barrier").add<cb::Animator>();
      barrier->set_enabled(false);
    });
    body->kinematic = true;  // held at the booth
  }
  void TearDown() override { cb::reset_process_state(); }
};

TEST_F(ToolPlazaControllerTest, RegistersItselfAndClearsTheVideoFlagsWhenTheSceneStarts) {
  EXPECT_EQ(cb::ToolPlazaController::Instance, toll);
  EXPECT_FALSE(cb::ToolPlazaController::ToolAd);
  EXPECT_FALSE(cb::ToolPlazaController::FuelAd);
  EXPECT_FALSE(cb::ToolPlazaController::justfuel);
}

TEST_F(ToolPlazaControllerTest, ExactlyFiveHundredCoinsPayTheTollAndOpenTheBarrier) {
  engine.store().SetInt(cb::keys::coins, 500);
  toll->Sound = cb::ObjectHandle(booth);
  toll->ToolplazaCoins();
  EXPECT_EQ(engine.store().GetInt(cb::keys::coins), 0);
  EXPECT_TRUE(barrier->enabled());
  EXPECT_FALSE(body->kinematic);
  EXPECT_FALSE(toll->Toolpanel->active_self());
  EXPECT_FALSE(toll->nocoins->active_self());
}

TEST_F(ToolPlazaControllerTest, FourHundredNinetyNineCoinsShowTheNotEnoughPanelAndKeepTheBusHeld) {
  engine.store().SetInt(cb::keys::coins, 499);
  toll->Sound = cb::ObjectHandle(booth);
  toll->ToolplazaCoins();
  EXPECT_EQ(engine.store().GetInt(cb::keys::coins), 499);
  EXPECT_TRUE(toll->nocoins->active_self());
  EXPECT_TRUE(body->kinematic);
  EXPECT_TRUE(toll->Toolpanel->active_self());
  EXPECT_FALSE(barrier->enabled());
}

TEST_F(ToolPlazaControllerTest, PayingBeforeAnyStopWasEnteredStillReleasesTheBus) {
  engine.store().SetInt(cb::keys::coins, 600);
  toll->ToolplazaCoins();
  EXPECT_EQ(engine.store().GetInt(cb::keys::coins), 100);
  EXPECT_FALSE(body->kinematic);
  EXPECT_FALSE(toll->Toolpanel->active_self());
}

}  // namespace
