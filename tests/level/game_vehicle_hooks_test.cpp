/*
 * Tests the link between the vehicle code and the level controller, which runs through static
 * callbacks in VehicleHooks. Starting a level fills them in; the tests then call them directly or
 * press the dashboard buttons, and look at the bus, the cabin overlay and the static flags. The
 * callbacks are also used after a restart and with no level started, since they do not belong to a
 * scene.
 */
#include "level/level_scene.h"

#include "level/game_vehicle_hooks.h"
#include "platform/dashboard.h"
#include "platform/vehicle_controller.h"

using cb::test::LevelSceneTest;

namespace {

using cb::CameraView;
using cb::VehicleHooks;

class GameVehicleHooksTest : public LevelSceneTest {};

TEST_F(GameVehicleHooksTest, TheLevelControllerInstallsTheHooksWhenItIsCreated) {
  start_level();
  EXPECT_TRUE(VehicleHooks::engine_sound_allowed);
  EXPECT_TRUE(VehicleHooks::speed_doubled);
  EXPECT_TRUE(VehicleHooks::camera_view_changed);
  EXPECT_TRUE(VehicleHooks::neutral_pressed);
  EXPECT_TRUE(VehicleHooks::stop_pressed);
}

TEST_F(GameVehicleHooksTest, EngineSoundWaitsForTheEngineButtonAndStaysOnInTheNextLevel) {
  cb::Gameplay& g = start_level();
  EXPECT_FALSE(VehicleHooks::engine_sound_allowed());
  g.Engine();
  EXPECT_TRUE(VehicleHooks::engine_sound_allowed());
  g.Restart();
  // The reload happens in this frame. After it g refers to a destroyed controller, so the test
  // goes on with the hook alone.
  engine.frame(1.0 / 60);
  ASSERT_EQ(level_builds, 2);
  EXPECT_TRUE(VehicleHooks::engine_sound_allowed());
}

TEST_F(GameVehicleHooksTest, KilometreDisplayDoublesOnlyWithTheSpeedFactorInModeOne) {
  cb::Gameplay& g = start_level();
  EXPECT_EQ(cb::VehicleController::format_speed(40.0f, cb::SpeedUnits::Kilometres, VehicleHooks::speed_doubled()),
            "40\nKMH");
  g.Speed2X();
  EXPECT_EQ(cb::VehicleController::format_speed(40.0f, cb::SpeedUnits::Kilometres, VehicleHooks::speed_doubled()),
            "80\nKMH");
  // Miles ignore the factor: 40 km/h is about 24.9 mph and shows as 25, where doubling would give
  // about 50.
  EXPECT_EQ(cb::VehicleController::format_speed(40.0f, cb::SpeedUnits::Miles, VehicleHooks::speed_doubled()),
            "25\nMPH");
  // Speed_2X is still set here, so the change to mode two is what turns the doubling off.
  cb::MainMenu::mode = 1;
  EXPECT_FALSE(VehicleHooks::speed_doubled());
}

TEST_F(GameVehicleHooksTest, CabinOverlayFollowsTheCameraView) {
  cb::Gameplay& g = start_level();
  VehicleHooks::camera_view_changed(CameraView::Hood);
  EXPECT_FALSE(g.interior->active_self());
  VehicleHooks::camera_view_changed(CameraView::Fixed);
  EXPECT_FALSE(g.interior->active_self());
  VehicleHooks::camera_view_changed(CameraView::Top);
  EXPECT_TRUE(g.interior->active_self());
  VehicleHooks::camera_view_changed(CameraView::Cinematic);
  EXPECT_TRUE(g.interior->active_self());
  VehicleHooks::camera_view_changed(CameraView::Wheel);
  EXPECT_FALSE(g.interior->active_self());
  VehicleHooks::camera_view_changed(CameraView::Chase);
  EXPECT_TRUE(g.interior->active_self());
}

TEST_F(GameVehicleHooksTest, DashboardNeutralFreesAndStopFreezesTheSelectedBus) {
  cb::MainMenu::carNumber = 3;
  cb::Dashboard* dash = nullptr;
  cb::GameObject* sprite = nullptr;
  customise = [&](cb::Scene& s, cb::Gameplay&) {
    auto& o = s.create("Dashboard");
    dash = &o.add<cb::Dashboard>();
    sprite = &o.add_child("NeutralSprite");
    dash->spritess = {sprite};
  };
  start_level();
  // The scene builds the body with a drag of 0.01 already, so it is raised first to make the
  // release by neutral() visible.
  body(3).drag = 2.5f;
  dash->neutral();
  EXPECT_FALSE(sprite->active_self());
  EXPECT_EQ(body(3).drag, 0.01f);
  dash->stop();
  EXPECT_TRUE(body(3).kinematic);
  // Bus 0 is not the selected one and must stay free.
  EXPECT_FALSE(body(0).kinematic);
}

TEST_F(GameVehicleHooksTest, HooksAreNeutralWithoutARunningController) {
  // No level has been started, so the hooks are installed by hand and have no controller to act
  // on.
  cb::install_vehicle_hooks();
  EXPECT_FALSE(VehicleHooks::engine_sound_allowed());
  VehicleHooks::camera_view_changed(CameraView::Hood);  // nothing to switch, nothing breaks
  VehicleHooks::neutral_pressed();
  VehicleHooks::stop_pressed();
}

}  // namespace
