/*
 * Checks that the on-screen controls follow the static VehicleController::mobile_control_type: 2
 * shows the wheel, 0 the buttons. The choice is applied again on later frames, not just when it
 * changes.
 */
#include "support/engine_fixture.h"

#include "platform/mobile_controls.h"
#include "platform/vehicle_controller.h"

using cb::MobileControls;
using cb::VehicleController;

namespace {

class MobileControlsTest : public cb::test::EngineTest {
 protected:
  // The type is static and outlives the test, so it is put back to 0 for the next one.
  void TearDown() override { VehicleController::mobile_control_type = 0; }
  void build() {
    load([this](cb::Scene& s) {
      auto& hud = s.create("HUD");
      auto& controls = hud.add<MobileControls>();
      wheel = controls.steering_wheel_controls = &hud.add_child("Wheel");
      buttons = controls.button_controls = &hud.add_child("Buttons");
    });
  }
  cb::GameObject* wheel = nullptr;
  cb::GameObject* buttons = nullptr;
};

TEST_F(MobileControlsTest, ShowsTheChosenSchemeFromTheFirstFrameAndSwitchesAtOnce) {
  // Must be set before build(), whose loading frame already applies the choice.
  VehicleController::mobile_control_type = 2;
  build();
  EXPECT_TRUE(wheel->active_self());
  EXPECT_FALSE(buttons->active_self());
  VehicleController::mobile_control_type = 0;
  engine.frame(1.0 / 60);
  EXPECT_FALSE(wheel->active_self());
  EXPECT_TRUE(buttons->active_self());
  // Something else turning the wheel back on is undone on the next frame: the choice stays.
  wheel->set_active(true);
  engine.run_frames(3);
  EXPECT_FALSE(wheel->active_self());
  EXPECT_TRUE(buttons->active_self());
}

}  // namespace
