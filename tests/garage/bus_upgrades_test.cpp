// Bought upgrades felt on the road: a modest step per level, nothing at level 0, the town limit
// exact and the highway limit never passed.

#include "support/engine_fixture.h"

#include "garage/bus_upgrades.h"
#include "platform/physics.h"
#include "platform/process_state.h"
#include "platform/vehicle_controller.h"

#include <climits>
#include <map>

namespace cb::test {
namespace {

// Turns saved upgrade levels into a moving bus and checks what they do to its torque, steering,
// top speed and boost. The start helper writes the levels to the store before it loads a scene
// with one bus, so they are in place when the components first run. It also fills the two pointers
// the tests read, so it must come before any use of them.
class Upgrades : public EngineTest {
 protected:
  VehicleController* vehicle = nullptr;
  BusUpgrades* upgrades = nullptr;

  void start(int bus, const std::map<std::string, int>& levels) {
    for (const auto& [k, v] : levels) engine.store().SetInt(k, v);
    load([this, bus](Scene& s) {
      GameObject& o = s.create("Bus");
      // The scene holds no ground, so gravity would make the body fall and add to its speed.
      o.add<RigidBody>().use_gravity = false;
      vehicle = &o.add<VehicleController>();
      vehicle->player_input = false;
      upgrades = &o.add<BusUpgrades>();
      upgrades->vehicle = vehicle;
      upgrades->bus = bus;
    });
  }
  float speed_after(float seconds, float limit) {
    vehicle->max_speed = limit;
    vehicle->input.throttle = 1.0f;
    engine.run_for(seconds);
    return vehicle->speed_kmh();
  }
};

TEST_F(Upgrades, LevelZeroDrivesExactlyAsTuned) {
  start(0, {});
  EXPECT_EQ(vehicle->torque_scale, 1.0f);
  EXPECT_EQ(vehicle->top_speed_scale, 1.0f);
  EXPECT_EQ(vehicle->steer_scale, 1.0f);
  upgrades->Nitro();
  EXPECT_FALSE(vehicle->boosting());
  EXPECT_EQ(vehicle->effective_max_speed(), 45.0f);
}

TEST_F(Upgrades, EachLevelAddsThreePercent) {
  // Ten levels give 1 + 10 x 0.03 = 1.3 and five give 1.15. LvlEngine0 belongs to another bus; if
  // it leaked in, torque would read 1.09.
  start(2, {{"LvlEngine2", 10}, {"LvlHandle2", 5}, {"LvlSpeed2", 10}, {"LvlEngine0", 3}});
  EXPECT_FLOAT_EQ(vehicle->torque_scale, 1.3f);
  EXPECT_FLOAT_EQ(vehicle->steer_scale, 1.15f);
  EXPECT_FLOAT_EQ(vehicle->top_speed_scale, 1.3f);
}

TEST_F(Upgrades, TheTownLimitHoldsAndTheHighwayLimitIsNeverPassed) {
  start(1, {{"LvlSpeed1", 10}});
  vehicle->max_speed = 45.0f;
  EXPECT_EQ(vehicle->effective_max_speed(), 45.0f);
  vehicle->max_speed = 70.0f;  // the minibus's own highway top speed
  EXPECT_FLOAT_EQ(vehicle->effective_max_speed(), 91.0f);
  // Scaled freely, 120 would become 156, so the result is held at 120.
  vehicle->max_speed = 120.0f;
  EXPECT_EQ(vehicle->effective_max_speed(), 120.0f);
  EXPECT_LE(speed_after(60.0f, 120.0f), 120.0f + 0.01f);
}

TEST_F(Upgrades, AnUpgradedEngineAcceleratesHarder) {
  start(0, {{"LvlEngine0", 10}});
  const float upgraded = speed_after(3.0f, 120.0f);
  reset_process_state();
  // The second start passes no levels and so writes none; without this line the stock run could
  // still read level 10.
  engine.store().SetInt("LvlEngine0", 0);
  start(0, {});
  const float stock = speed_after(3.0f, 120.0f);
  EXPECT_GT(upgraded, stock * 1.2f);
}

TEST_F(Upgrades, NitroGivesAShortBurst) {
  start(0, {{"LvlNitro0", 10}});
  upgrades->Nitro();
  EXPECT_TRUE(vehicle->boosting());
  engine.run_for(BusUpgrades::kNitroSeconds + 0.1);
  EXPECT_FALSE(vehicle->boosting());
}

TEST_F(Upgrades, SavedLevelsOutsideTheLadderAreHeldToIt) {
  struct Case {
    int level;
    float scale;
    bool nitro;
  };
  // Levels are held to 0 to 10 before scaling: unheld, -5 would give 0.85 and 11 would give 1.33.
  for (const Case c : {Case{-5, 1.0f, false}, Case{INT_MIN, 1.0f, false}, Case{11, 1.3f, true},
                       Case{INT_MAX, 1.3f, true}}) {
    SCOPED_TRACE(c.level);
    reset_process_state();
    start(3, {{"LvlEngine3", c.level}, {"LvlSpeed3", c.level}, {"LvlHandle3", c.level}, {"LvlNitro3", c.level}});
    EXPECT_FLOAT_EQ(vehicle->torque_scale, c.scale);
    EXPECT_FLOAT_EQ(vehicle->top_speed_scale, c.scale);
    EXPECT_FLOAT_EQ(vehicle->steer_scale, c.scale);
    upgrades->Nitro();
    EXPECT_EQ(vehicle->boosting(), c.nitro);
  }
}

}  // namespace
}  // namespace cb::test
