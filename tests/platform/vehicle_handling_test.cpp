// How the bus feels: its cornering figures, a key tap, braking down to a new limit, body roll and
// running into a wall. The figures a bus has are written down here and in the controller's header.
#include "support/engine_fixture.h"

#include "platform/audio.h"
#include "platform/physics.h"
#include "platform/vehicle_controller.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>

using cb::VehicleController;

namespace {

constexpr double kStepFps = 50.0;  // one physics step per frame
// Multiplying turns radians into degrees; dividing by it turns degrees into radians.
constexpr float kDegrees = 180.0f / 3.14159265f;

// A city bus corners at up to about 0.4 g: its lateral acceleration stays within these bounds at
// full lock, and its yaw rate within these at each speed (a car would reach 8 m/s² and 0.7 rad/s).
constexpr float kMinLateral = 1.5f, kMaxLateral = 4.0f;  // m/s²

class VehicleHandlingTest : public cb::test::EngineTest {
 protected:
  void SetUp() override {
    load([this](cb::Scene& s) {
      auto& o = s.create("Bus");
      body = &o.add<cb::RigidBody>();
      body->drag = 0.01f;
      auto& box = o.add<cb::BoxCollider>();
      box.size = {2.5f, 3.0f, 11.0f};
      // Half the box's height, so the collider stands on the bus's origin and spans y from 0 to 3.
      box.center = {0.0f, 1.5f, 0.0f};
      // The visible body is a child of its own, so it can lean without tilting the object that
      // carries the collider.
      shell = &o.add_child("Body");
      shell->set_local_position({0.0f, 1.5f, 0.0f});
      bus = &o.add<VehicleController>();
      bus->roll_parts = {shell};
      bump = bus->bump_sound = &o.add_child("Bump").add<cb::SoundSource>();
    });
  }

  // Unlike the pedals, `digital` is easy to forget: a call that leaves it out switches back to
  // stick steering.
  void hold(float throttle, float brake = 0.0f, float steer = 0.0f, bool digital = false) {
    engine.input().throttle = throttle;
    engine.input().brake = brake;
    engine.input().steer = steer;
    engine.input().steer_digital = digital;
  }
  void step() { engine.frame(1.0 / kStepFps); }
  void run(double seconds) { engine.run_for(seconds, kStepFps); }
  // Throttle until the bus shows `kmh`, then hold it there for a second (limit set to `kmh`).
  void cruise_at(float kmh) {
    // Starting from rest and facing +z makes the cases independent; otherwise a lower limit would
    // begin with a long braking phase. The position is not reset.
    body->velocity = glm::vec3(0.0f);
    bus->object().set_rotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    step();
    bus->max_speed = kmh;
    hold(1.0f);
    // Stops 0.1 km/h short because the speed settles towards the limit; the second that follows
    // closes the gap and steadies the bus.
    for (int i = 0; i < 3000 && bus->speed_kmh() < kmh - 0.1f; ++i) step();
    run(1.0);
    ASSERT_NEAR(bus->speed_kmh(), kmh, 0.2f);
  }
  float heading() const {
    const glm::vec3 f = bus->object().forward();
    // Zero along +z and growing towards +x, so a right turn increases it. The value jumps from π
    // to -π when the bus faces backwards.
    return std::atan2(f.x, f.z);
  }

  cb::RigidBody* body = nullptr;
  VehicleController* bus = nullptr;
  cb::GameObject* shell = nullptr;
  cb::SoundSource* bump = nullptr;
};

struct CorneringCase {
  const char* name;
  float kmh;
  bool key;
  float min_yaw, max_yaw;  // rad/s, held at full lock
};

TEST_F(VehicleHandlingTest, FullLockStaysWithinABussCorneringFigures) {
  const CorneringCase cases[] = {
      {"wheel at 20 km/h", 20.0f, false, 0.25f, 0.55f},  // 0.50 rad/s, 2.8 m/s² (the 11 m lock)
      {"wheel at 45 km/h", 45.0f, false, 0.12f, 0.35f},  // 0.32 rad/s, 4.0 m/s²
      {"key at 20 km/h", 20.0f, true, 0.25f, 0.55f},     // full lock too
      {"key at 45 km/h", 45.0f, true, 0.12f, 0.35f},     // 0.28 rad/s, 3.5 m/s²
  };
  for (const CorneringCase& c : cases) {
    SCOPED_TRACE(c.name);
    cruise_at(c.kmh);
    hold(1.0f, 0.0f, 1.0f, c.key);
    float top_yaw = 0.0f, top_lateral = 0.0f;
    for (int i = 0; i < 4 * 50; ++i) {
      const float before = heading();
      step();
      float turned = heading() - before;
      // Undoes the jump in heading() for a right turn: from 3.13 to -3.13 reads as -6.26, and
      // adding 2π gives the true 0.02.
      if (turned < -3.14159265f) turned += 2.0f * 3.14159265f;
      const float yaw = turned * static_cast<float>(kStepFps);
      top_yaw = std::max(top_yaw, yaw);
      // Lateral acceleration on a curve is yaw rate times forward speed.
      top_lateral = std::max(top_lateral, yaw * bus->forward_speed());
    }
    EXPECT_GE(top_yaw, c.min_yaw);
    EXPECT_LE(top_yaw, c.max_yaw);
    EXPECT_GE(top_lateral, kMinLateral);
    EXPECT_LE(top_lateral, kMaxLateral + 1e-3f);
    // Compares the controller's value at the end with the measured peak, which agree if the turn
    // has settled and did not overshoot.
    EXPECT_NEAR(bus->lateral_accel(), top_lateral, 0.05f) << "what the controller reports";
    hold(1.0f);
    run(2.0);
  }
}

TEST_F(VehicleHandlingTest, TheYawRateBuildsUpInsteadOfSnapping) {
  cruise_at(30.0f);
  hold(1.0f, 0.0f, 1.0f);
  run(0.1);
  const float early = bus->yaw_rate();
  run(2.0);
  const float settled = bus->yaw_rate();
  EXPECT_GT(early, 0.0f);
  // A bus that took on its final yaw rate immediately would have a ratio near 1 here.
  EXPECT_LT(early, 0.25f * settled) << "a tenth of a second into the turn the bus has hardly begun to turn";
}

struct TapCase {
  float kmh;
};

// At 40 km/h the key's cap of 3.5 m/s² allows 0.315 rad/s, which would be 9 degrees in half a
// second. The expected 6.5 is less because steering and yaw rate need time to build up.
TEST_F(VehicleHandlingTest, AHalfSecondKeyTapTurnsTheBusAFewDegreesAndStopsTurningOnRelease) {
  for (const TapCase& c : {TapCase{35.0f}, TapCase{40.0f}, TapCase{45.0f}}) {
    SCOPED_TRACE(c.kmh);
    cruise_at(c.kmh);
    const float start = heading();
    hold(1.0f, 0.0f, 1.0f, true);
    run(0.5);
    // Kept in radians, unlike the total below, and converted where the two are subtracted.
    const float at_release = heading() - start;
    hold(1.0f, 0.0f, 0.0f, true);
    float last = heading();
    for (int i = 0; i < 3 * 50; ++i) {
      step();
      EXPECT_GE(heading(), last - 1e-6f) << "no swing back: the bus never turns the other way";
      last = heading();
    }
    const float total = (heading() - start) * kDegrees;
    const float after = total - at_release * kDegrees;
    EXPECT_GE(total, 5.0f);  // 6.5° at 40 km/h
    EXPECT_LE(total, 20.0f);
    EXPECT_LE(after, 0.25f * total) << "at most a quarter of the turn after the key is let go";
    EXPECT_NEAR(bus->yaw_rate(), 0.0f, 1e-4f);
    bus->object().set_rotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  }
}

struct LimitCase {
  const char* name;
  float from, to;  // km/h
  float throttle;
};

// The drop from 120 to 45 km/h is 20.8 m/s. At the allowed 3 m/s² it takes about 7 s, and at the
// required 2 m/s² about 10 s, so either end fits into the 12 s watched.
TEST_F(VehicleHandlingTest, ALowerLimitBrakesTheBusDownGentlyToIt) {
  const LimitCase cases[] = {
      {"highway to town, throttle held", 120.0f, 45.0f, 1.0f},
      {"minibus highway to town", 70.0f, 45.0f, 1.0f},
      {"coasting on below the limit", 120.0f, 45.0f, 0.0f},
  };
  for (const LimitCase& c : cases) {
    SCOPED_TRACE(c.name);
    bus->engine_torque = 1200.0f;
    cruise_at(c.from);
    bus->max_speed = c.to;
    hold(c.throttle);
    float worst = 0.0f, lowest = c.from;
    float last = bus->forward_speed();
    for (int i = 0; i < 12 * 50; ++i) {
      step();
      // Speed lost in one step times 50 steps a second is the deceleration; the largest one shows
      // a single harsh step that an average would hide.
      worst = std::max(worst, (last - bus->forward_speed()) * static_cast<float>(kStepFps));
      last = bus->forward_speed();
      lowest = std::min(lowest, bus->speed_kmh());
    }
    EXPECT_LE(worst, 3.0f) << "m/s² of braking at most";
    EXPECT_GT(worst, 2.0f) << "it does brake, not only coast";
    if (c.throttle > 0.0f) {
      EXPECT_NEAR(bus->speed_kmh(), c.to, 0.05f) << "at the new limit within 12 s";
      EXPECT_GE(lowest, c.to - 0.05f) << "the limit never brakes it below";
    } else {
      // Without throttle nothing holds the bus at the limit, so it coasts on below it.
      EXPECT_LT(bus->speed_kmh(), c.to);
    }
  }
  // The pedal brake still brakes hard over the limit.
  cruise_at(120.0f);
  bus->max_speed = 45.0f;
  hold(0.0f, 1.0f);
  const float v0 = bus->forward_speed();
  run(1.0);
  // More than twice the 3 m/s² allowed for limit braking, so the gentle cap must not apply to the
  // pedal.
  EXPECT_GT(v0 - bus->forward_speed(), 6.5f);
}

TEST_F(VehicleHandlingTest, TheBodyLeansOutOfATurnInProportionAndTheColliderStaysLevel) {
  cruise_at(30.0f);
  const glm::vec3 rest = shell->local_position();
  hold(1.0f, 0.0f, 1.0f);  // a right turn
  run(3.0);
  const float lean = bus->roll();
  EXPECT_NEAR(lean, bus->lateral_accel() * bus->roll_per_accel, 0.002f);
  EXPECT_GT(lean * kDegrees, 1.5f);
  EXPECT_LE(lean, bus->max_roll);
  const glm::vec3 up = shell->local_rotation() * glm::vec3(0.0f, 1.0f, 0.0f);
  // Consistent with the lean above: 1.5 degrees already moves the top by sin(1.5°) = 0.026 to the
  // left.
  EXPECT_LT(up.x, -0.02f) << "the top leans left, out of the right turn";
  // Turning about the bus's origin carries the body along an arc, so its distance from there stays
  // 1.5 m while its position shifts.
  EXPECT_NEAR(glm::length(shell->local_position()), glm::length(rest), 1e-4f) << "turned about the ground";
  EXPECT_NEAR(bus->object().up().y, 1.0f, 1e-6f) << "the bus itself, and its collider, stay upright";
  hold(1.0f);
  run(3.0);
  EXPECT_NEAR(bus->roll(), 0.0f, 1e-4f);
  // The body must come back to where it started, so leaning may not add up in its transform.
  EXPECT_NEAR(glm::length(shell->local_position() - rest), 0.0f, 1e-3f);
}

TEST_F(VehicleHandlingTest, AHeldBusStandsUprightAndDoesNotTurnOnWhenReleased) {
  cruise_at(30.0f);
  hold(1.0f, 0.0f, 1.0f);
  run(2.0);
  ASSERT_GT(bus->roll(), 0.02f);
  // Frozen in the middle of a turn: the lean has to fade although the bus no longer moves, and no
  // leftover yaw rate may turn it once it is released.
  body->kinematic = true;  // held at a toll booth
  hold(0.0f);
  run(2.0);
  EXPECT_NEAR(bus->roll(), 0.0f, 1e-4f);
  const float held = heading();
  body->kinematic = false;
  run(1.0);
  EXPECT_NEAR(heading(), held, 1e-3f) << "standing, the bus does not turn";
}

struct WallCase {
  const char* name;
  float angle;  // degrees between the bus's heading and straight at the wall
};

TEST_F(VehicleHandlingTest, AWallHitAt40BumpsOnceReboundsAndLeavesTheBusFreeToReverse) {
  for (const WallCase& c : {WallCase{"head on", 0.0f}, WallCase{"at an angle", 30.0f}}) {
    SCOPED_TRACE(c.name);
    bus->object().set_position({0.0f, 0.0f, 0.0f});
    bus->object().set_rotation(glm::angleAxis(c.angle / kDegrees, glm::vec3(0.0f, 1.0f, 0.0f)));
    body->velocity = glm::vec3(0.0f);
    cb::GameObject& wall = engine.active_scene()->create("Wall");
    wall.set_position({0.0f, 0.0f, 60.0f});
    auto& solid = wall.add<cb::BoxCollider>();
    // Wide enough for the angled run: 60 m ahead at 30 degrees drifts about 35 m sideways, within
    // the wall's half width of 40 m.
    solid.size = {80.0f, 4.0f, 1.0f};
    solid.center = {0.0f, 2.0f, 0.0f};
    // Both counters run on across the cases, so the checks compare with the values from before
    // this hit.
    const std::uint32_t bumps = bus->bumps();
    const std::uint64_t played = bump->play_count();

    bus->max_speed = 40.0f;
    hold(1.0f);
    float fastest = 0.0f;
    // Ends on the step that counts the bump, so the rebound can be read right after it; 40 s is
    // the upper bound if the wall is missed.
    for (int i = 0; i < 40 * 50 && bus->bumps() == bumps; ++i) {
      step();
      fastest = std::max(fastest, bus->speed_kmh());
    }
    ASSERT_EQ(bus->bumps(), bumps + 1) << "the wall was hit";
    EXPECT_GT(fastest, 39.0f);
    EXPECT_EQ(bump->play_count(), played + 1);
    EXPECT_GT(bus->last_bump(), 0.3f);
    step();
    EXPECT_LT(bus->forward_speed(), -0.5f) << "a small rebound";
    EXPECT_GT(bus->forward_speed(), -2.5f);
    run(2.0);  // the throttle still pressed into the wall: one hit, one bump
    EXPECT_EQ(bus->bumps(), bumps + 1);
    EXPECT_EQ(bump->play_count(), played + 1);

    const glm::vec3 against = bus->object().position();
    // The brake pedal reverses a standing bus, so this shows that the contact does not pin it to
    // the wall.
    hold(0.0f, 1.0f);  // reverse away
    run(3.0);
    EXPECT_GT(glm::length(bus->object().position() - against), 5.0f) << "free to back off";
    EXPECT_EQ(bus->bumps(), bumps + 1);
    engine.destroy(wall);
    // Gives the engine a frame after the destruction, before the next case moves the bus back and
    // puts up a new wall.
    step();
  }
}

TEST_F(VehicleHandlingTest, AGentleTouchMakesNoBump) {
  cb::GameObject& wall = engine.active_scene()->create("Wall");
  wall.set_position({0.0f, 0.0f, 10.0f});
  auto& solid = wall.add<cb::BoxCollider>();
  solid.size = {20.0f, 4.0f, 1.0f};
  bus->max_speed = 4.0f;  // a creeping bus
  hold(1.0f);
  run(8.0);
  // The wall's face is at 9.5 and the nose is 5.5 m ahead of the bus's origin, so contact comes at
  // about z = 4. At 1.1 m/s that is reached well within the 8 s, which rules out passing merely by
  // never arriving.
  EXPECT_GT(bus->object().position().z, 3.5f) << "against the wall";
  EXPECT_EQ(bus->bumps(), 0u);
  EXPECT_EQ(bump->play_count(), 0u);
}

}  // namespace
