/*
 * Builds a scene with one bus and checks whether its lamp object is active after different kinds
 * of braking. For the table of brake sources, the bus is first driven up to speed, the throttle is
 * released, one row's press is applied, and the lamp state is compared with that row's
 * expectation. Two further tests start from a standstill instead: one holds the brake until the
 * bus backs up, the other raises the body's drag without touching a control.
 */
#include "support/engine_fixture.h"
#include "support/named_rows.h"

#include "level/brake.h"
#include "level/brake_lamps.h"
#include "menu/main_menu.h"
#include "platform/physics.h"
#include "platform/vehicle_controller.h"

#include <functional>

namespace {

// Every way a player (or the autoplay driver) brakes the bus, and the lamps it should leave.
struct BrakeSource {
  const char* name;
  // Gets all three objects so that a row can brake through the engine's shared input, the
  // vehicle's own input or the on-screen pedal.
  std::function<void(cb::Engine&, cb::VehicleController&, cb::brake&)> press;
  bool lit;
};
CITYBUS_ROWS_PRINT_AS_NAME(BrakeSource)

class BrakeLampsTest : public cb::test::EngineTest {
 protected:
  cb::VehicleController* vehicle = nullptr;
  cb::brake* pedal = nullptr;
  cb::GameObject* lights = nullptr;

  void SetUp() override {
    cb::MainMenu::carNumber = 0;
    load([this](cb::Scene& s) {
      auto& bus = s.create("Bus");
      bus.add<cb::RigidBody>().drag = 0.01f;
      bus.add<cb::BoxCollider>().size = {2.5f, 3.0f, 11.0f};
      vehicle = &bus.add<cb::VehicleController>();
      // Starts inactive, so a row that expects lit lamps passes only if something switched them
      // on.
      lights = &bus.add_child("Brake Lights", false);
      auto& lamps = bus.add<cb::BrakeLamps>();
      lamps.vehicle = vehicle;
      lamps.lights = lights;
      pedal = &s.create("Brake Pedal").add<cb::brake>();
      pedal->Car.push_back(&bus);
      pedal->BrakeLights.push_back(lights);
    });
  }
  // Up to about 30 km/h on the throttle, then the source's braking for a few frames.
  void drive_then(const BrakeSource& source) {
    engine.input().throttle = 1.0f;
    engine.run_for(4.0, 50.0);
    // Must come before press: the ThrottleOnly row sets the throttle back to 1, and releasing it
    // afterwards would undo that row.
    engine.input().throttle = 0.0f;
    source.press(engine, *vehicle, *pedal);
    engine.run_for(0.2, 50.0);
  }
};

class BrakeLampsSource : public BrakeLampsTest, public ::testing::WithParamInterface<BrakeSource> {};

TEST_P(BrakeLampsSource, LightUpWhileTheBusBrakes) {
  const BrakeSource& source = GetParam();
  drive_then(source);
  EXPECT_EQ(lights->active_self(), source.lit);
}

INSTANTIATE_TEST_SUITE_P(
    Sources, BrakeLampsSource,
    ::testing::Values(
        BrakeSource{"Nothing", [](cb::Engine&, cb::VehicleController&, cb::brake&) {}, false},
        BrakeSource{"BrakeKey", [](cb::Engine& e, cb::VehicleController&, cb::brake&) { e.input().brake = 1.0f; }, true},
        BrakeSource{"GamepadTriggerHalfway",
                    [](cb::Engine& e, cb::VehicleController&, cb::brake&) { e.input().brake = 0.35f; }, true},
        BrakeSource{"Handbrake", [](cb::Engine& e, cb::VehicleController&, cb::brake&) { e.input().handbrake = true; },
                    true},
        BrakeSource{"OnScreenPedal", [](cb::Engine&, cb::VehicleController&, cb::brake& p) { p.BrakeStart(); }, true},
        BrakeSource{"OnScreenPedalReleased",
                    [](cb::Engine&, cb::VehicleController&, cb::brake& p) {
                      // Both calls run with no frame between them, so a released pedal must leave
                      // nothing behind that lights the lamps later.
                      p.BrakeStart();
                      p.BrakeEnd();
                    },
                    false},
        BrakeSource{"DriverOfItsOwn",
                    [](cb::Engine&, cb::VehicleController& v, cb::brake&) {
                      // The shared input keeps its brake at zero here, so the lamps have to follow
                      // the vehicle's own input.
                      v.player_input = false;
                      v.input.brake = 1.0f;
                    },
                    true},
        BrakeSource{"ThrottleOnly", [](cb::Engine& e, cb::VehicleController&, cb::brake&) { e.input().throttle = 1.0f; },
                    false}),
    cb::test::RowName{});

TEST_F(BrakeLampsTest, GoOutOnceTheBrakePedalReversesTheBus) {
  engine.input().brake = 1.0f;
  engine.run_for(0.1, 50.0);
  EXPECT_TRUE(lights->active_self()) << "held at a standstill";
  engine.run_for(2.0, 50.0);
  // An assertion that ends the test, because dark lamps prove nothing about reversing unless the
  // bus really moves backwards, which is a negative forward speed.
  ASSERT_LT(vehicle->forward_speed(), -1.0f);
  EXPECT_FALSE(lights->active_self());
}

TEST_F(BrakeLampsTest, StayLitWhileAStopHoldsTheBus) {
  // The same drag the fuel panel puts on a bus to hold it, against 0.01 when rolling. No brake
  // input is given, so drag alone must light the lamps.
  vehicle->object().get<cb::RigidBody>()->drag = 2.5f;
  engine.run_for(0.1, 50.0);
  EXPECT_TRUE(lights->active_self());
}

}  // namespace
