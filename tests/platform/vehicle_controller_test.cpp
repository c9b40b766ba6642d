/*
 * Drives a bus through the engine's input state and checks what its controller makes of it: speed,
 * steering, speed label and engine sound. The helpers set the pedals and the wheel, then advance
 * the engine at 50 frames a second. Inputs stay as set until the next hold, so a test that simply
 * runs on is still pressing the throttle, which the parking, braking and freezing checks count on.
 * The hooks capture local flags by reference, so flipping a flag changes the answer in the next
 * frame without installing the hook again.
 */
#include "support/engine_fixture.h"

#include "platform/audio.h"
#include "platform/physics.h"
#include "platform/ui.h"
#include "platform/vehicle_controller.h"

#include <cmath>

using cb::SpeedUnits;
using cb::VehicleController;
using cb::VehicleHooks;

namespace {

constexpr double kStepFps = 50.0;  // one physics step per frame

class VehicleControllerTest : public cb::test::EngineTest {
 protected:
  void SetUp() override {
    load([this](cb::Scene& s) {
      auto& o = s.create("Bus");
      body = &o.add<cb::RigidBody>();
      body->drag = 0.01f;
      o.add<cb::BoxCollider>().size = {2.5f, 3.0f, 11.0f};
      bus = &o.add<VehicleController>();
      sound = bus->engine_sound = &o.add<cb::SoundSource>();
      label = bus->speed_label = &o.add<cb::Text>();
    });
  }

  // Leaves steer_digital alone, so a test that wants key or stick steering must set that flag
  // itself.
  void hold(float throttle, float brake = 0.0f, float steer = 0.0f) {
    engine.input().throttle = throttle;
    engine.input().brake = brake;
    engine.input().steer = steer;
  }
  void run(double seconds) { engine.run_for(seconds, kStepFps); }
  // Full throttle until the bus shows `kmh` (at most a minute of driving).
  void drive_up_to(float kmh) {
    // Clears brake and steering and leaves the throttle full on return. The ASSERT ends just this
    // helper when it fails; the calling test carries on.
    hold(1.0f);
    for (int i = 0; i < 3000 && bus->speed_kmh() < kmh; ++i) engine.frame(1.0 / kStepFps);
    ASSERT_GE(bus->speed_kmh(), kmh);
  }

  cb::RigidBody* body = nullptr;
  VehicleController* bus = nullptr;
  cb::SoundSource* sound = nullptr;
  cb::Text* label = nullptr;
};

struct Limit {
  float max_speed;
  float torque;
};

TEST_F(VehicleControllerTest, NeverExceedsMaxSpeedOverALongThrottle) {
  // The bus keeps its speed from one case to the next. The limits rise, so no case starts above
  // its own limit and the peak can be checked from the first frame.
  for (const Limit& l : {Limit{45, 700}, Limit{70, 800}, Limit{120, 1200}}) {
    bus->max_speed = l.max_speed;
    bus->engine_torque = l.torque;
    hold(1.0f);
    float top = 0.0f;
    for (int i = 0; i < 60 * 50; ++i) {
      engine.frame(1.0 / kStepFps);
      top = std::max(top, bus->speed_kmh());
    }
    EXPECT_LE(top, l.max_speed + 1e-3f) << l.max_speed;
    EXPECT_GE(bus->speed_kmh(), l.max_speed - 0.5f) << "a minute of throttle reaches the limit";
  }
}

TEST_F(VehicleControllerTest, TorqueGivesABusLikeAccelerationAndANewTorqueActsAtOnce) {
  // A limit far out of reach keeps it from shaping the result: after both seconds the bus does
  // about 5.4 m/s, or 19 km/h.
  bus->max_speed = 200.0f;
  bus->engine_torque = 700.0f;
  hold(1.0f);
  run(1.0);
  const float a700 = bus->forward_speed();  // m/s gained in one second
  // Both windows fit an acceleration of torque / 350: 700 gives 2.0 m/s² and 1200 gives about 3.43
  // m/s².
  EXPECT_GT(a700, 1.9f);
  EXPECT_LT(a700, 2.1f);
  bus->engine_torque = 1200.0f;
  run(1.0);
  const float a1200 = bus->forward_speed() - a700;
  EXPECT_GT(a1200, 3.3f);
  EXPECT_LT(a1200, 3.5f);
}

TEST_F(VehicleControllerTest, LoweringMaxSpeedCutsTheDriveAtOnceAndHoldsTheNewLimit) {
  bus->max_speed = 120.0f;
  bus->engine_torque = 1200.0f;
  drive_up_to(110.0f);
  bus->max_speed = 45.0f;
  bus->engine_torque = 700.0f;
  const float before = bus->speed_kmh();
  engine.frame(1.0 / kStepFps);
  EXPECT_LT(bus->speed_kmh(), before) << "no more drive from the next step on";
  // From about 110 to 45 km/h is 18 m/s, so an average of 1.2 m/s² is enough to arrive within the
  // 15 s.
  run(15.0);  // still at full throttle: braked down to the limit, then held there
  EXPECT_LE(bus->speed_kmh(), 45.0f);
  EXPECT_GT(bus->speed_kmh(), 44.5f);
}

TEST_F(VehicleControllerTest, EngineOffGivesNoDriveButTheBusStillCoastsAndBrakes) {
  bus->engine_running = false;
  // The brake is tried as well because from a standstill it drives the bus in reverse when the
  // engine runs; with the engine off it must not.
  for (auto [throttle, brake] : {std::pair{1.0f, 0.0f}, std::pair{0.0f, 1.0f}}) {
    hold(throttle, brake);
    run(3.0);
    EXPECT_EQ(bus->speed_kmh(), 0.0f) << "throttle " << throttle << " brake " << brake;
  }
  bus->engine_running = true;
  drive_up_to(40.0f);
  bus->engine_running = false;
  float last = bus->speed_kmh();
  for (int i = 0; i < 100; ++i) {  // throttle still pressed: the bus only slows down
    engine.frame(1.0 / kStepFps);
    EXPECT_LE(bus->speed_kmh(), last);
    last = bus->speed_kmh();
  }
  // Losing less than 10 km/h in these 2 s means under about 1.4 m/s², far below the pedal brake's
  // 7 m/s².
  EXPECT_GT(last, 30.0f) << "coasting, not braking";
  hold(0.0f, 1.0f);
  // The brake needs about 1.5 s for this speed; the rest of the run shows that the stopped bus
  // does not go on into reverse.
  run(3.0);
  EXPECT_EQ(bus->speed_kmh(), 0.0f);
}

TEST_F(VehicleControllerTest, ParkingDragHoldsTheBusEvenAtFullThrottleAndLowDragReleasesIt) {
  drive_up_to(20.0f);
  // The throttle is still full from drive_up_to, so the drag has to win against the engine and not
  // just against rolling.
  body->drag = 2.5f;  // the game parks the bus at a stop
  run(2.0);
  EXPECT_LT(bus->speed_kmh(), 0.1f);
  const glm::vec3 parked = bus->object().position();
  run(10.0);
  EXPECT_LT(glm::length(bus->object().position() - parked), 0.05f);
  body->drag = 0.01f;  // released
  run(2.0);
  EXPECT_GT(bus->speed_kmh(), 10.0f);
}

TEST_F(VehicleControllerTest, BrakeStopsTheBusThenReversesUpToTheReverseLimit) {
  drive_up_to(30.0f);
  hold(0.0f, 1.0f);
  // The 0.3 s left over after the stop is already reverse driving, hence the negative forward
  // speed.
  run(1.5);  // 7 m/s² stops 30 km/h in 1.2 s
  EXPECT_LT(bus->forward_speed(), 0.0f);
  run(10.0);
  EXPECT_LT(bus->forward_speed(), 0.0f);
  EXPECT_NEAR(bus->speed_kmh(), bus->reverse_max_speed, 0.5f);
}

TEST_F(VehicleControllerTest, SteeringTurnsOnABusRadiusWithoutDriftAndStaysUpright) {
  bus->max_speed = 15.0f;  // walking pace, below the yaw-rate limit
  hold(1.0f, 0.0f, 1.0f);
  // Four seconds bring the bus to its 15 km/h and let the steering settle, so the next two seconds
  // follow a steady circle.
  run(4.0);
  const glm::vec3 f0 = bus->object().forward();
  run(2.0);
  const glm::vec3 f1 = bus->object().forward();
  // Rounding can push the dot product of two unit vectors slightly past 1, where acos gives NaN;
  // the clamp prevents that.
  const float turned = std::acos(std::clamp(glm::dot(f0, f1), -1.0f, 1.0f));
  const float arc = 15.0f / 3.6f * 2.0f;
  // Arc length divided by the angle turned is the radius: 4.17 m/s for 2 s is 8.33 m, so a turn of
  // 0.76 rad would mean 11 m.
  EXPECT_NEAR(arc / turned, bus->min_turn_radius, 0.3f);
  EXPECT_GT(glm::cross(f0, f1).y, 0.0f) << "steering right turns towards +x from +z";
  // Velocity along the heading only, level and upright.
  const glm::vec3 v = body->velocity;
  // The cross product's length is the part of the velocity at right angles to the heading, so zero
  // means no side slip.
  EXPECT_NEAR(glm::length(glm::cross(v, f1)), 0.0f, 1e-3f);
  EXPECT_EQ(bus->object().position().y, 0.0f);
  EXPECT_NEAR(bus->object().up().y, 1.0f, 1e-5f);
}

struct KeySteerCase {
  const char* name;
  float kmh;
  float min_radius, max_radius;  // metres, with the key held
};

// With a key, the radius is the larger of the full-lock circle and v² / 3.5. At 15 km/h the
// formula gives about 5 m, less than the lock allows, so the lock decides; at 45 km/h it gives
// 44.6 m.
TEST_F(VehicleControllerTest, AHeldKeyTurnsGentlyAtSpeedAndFullyAtWalkingPace) {
  const KeySteerCase cases[] = {
      {"town speed", 45.0f, 40.0f, 50.0f},   // 3.5 m/s² at 12.5 m/s: 44.6 m
      {"highway", 100.0f, 200.0f, 240.0f},  // 27.8 m/s: 220 m
      {"walking pace", 15.0f, 10.5f, 11.5f}, // full lock
  };
  for (const KeySteerCase& c : cases) {
    SCOPED_TRACE(c.name);
    bus->object().set_rotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    body->velocity = glm::vec3(0.0f);  // a lower limit would only brake the last case's speed down slowly
    bus->max_speed = c.kmh;
    engine.input().steer_digital = true;
    drive_up_to(c.kmh - 0.5f);
    hold(1.0f, 0.0f, 1.0f);
    run(2.0);  // wound on
    const glm::vec3 f0 = bus->object().forward();
    run(1.0);
    const float turned = std::acos(std::clamp(glm::dot(f0, bus->object().forward()), -1.0f, 1.0f));
    // The turn is measured over exactly one second, so the angle is also the yaw rate, and speed
    // over yaw rate is the radius.
    const float radius = bus->speed_kmh() / 3.6f / turned;
    EXPECT_GE(radius, c.min_radius);
    EXPECT_LE(radius, c.max_radius);
    hold(1.0f);
    // Lets the key's steering unwind before the next case starts.
    run(2.0);
  }
}

TEST_F(VehicleControllerTest, AKeyTapAtTownSpeedNudgesTheBusWithinItsLane) {
  bus->max_speed = 45.0f;
  drive_up_to(44.5f);
  const glm::vec3 start = bus->object().position();
  const glm::vec3 ahead = bus->object().forward();
  engine.input().steer_digital = true;
  hold(1.0f, 0.0f, 1.0f);
  run(0.3);  // a short tap
  hold(1.0f);
  run(1.0);
  const glm::vec3 moved = bus->object().position() - start;
  // Taking away the part of the movement along the old heading leaves the sideways drift.
  const float sideways = glm::length(moved - ahead * glm::dot(moved, ahead));
  // A tap turns the bus a few degrees (enough to steer by), so it drifts well under a metre in the
  // second after: within its lane.
  EXPECT_LT(sideways, 0.8f) << "a tap must not throw the bus out of its lane";
  EXPECT_NEAR(bus->steering(), 0.0f, 1e-4f) << "the key's steering unwinds once it is let go";
  // Held for a second, the bus drifts by a few metres, not off the road.
  const glm::vec3 from = bus->object().position();
  // The tap has left the bus slightly turned, so the longer press is measured against a new
  // heading and start point.
  const glm::vec3 heading = bus->object().forward();
  hold(1.0f, 0.0f, 1.0f);
  run(1.0);
  hold(1.0f);
  run(0.5);
  const glm::vec3 drift = bus->object().position() - from;
  EXPECT_LT(glm::length(drift - heading * glm::dot(drift, heading)), 3.0f);
}

TEST_F(VehicleControllerTest, AStickStillSteersAnalogueAtOnce) {
  bus->max_speed = 45.0f;
  drive_up_to(44.5f);
  engine.input().steer_digital = false;
  hold(1.0f, 0.0f, 0.5f);
  run(0.5);
  EXPECT_NEAR(bus->steering(), 0.5f, 1e-4f);
}

TEST_F(VehicleControllerTest, TheBrakesDragHoldsTheBusUnderThrottle) {
  drive_up_to(30.0f);
  // Compare with the 0.2 below: the drag at which the bus stops being driven lies somewhere
  // between these two values.
  body->drag = 0.8f;  // the on-screen brake pressed
  run(6.0);
  EXPECT_LT(bus->speed_kmh(), 0.5f);
  run(5.0);
  EXPECT_LT(bus->speed_kmh(), 0.5f) << "full throttle must not creep the held bus off";
  body->drag = 0.2f;  // the drag switch still drives
  run(2.0);
  EXPECT_GT(bus->speed_kmh(), 10.0f);
}

struct SpeedCase {
  float kmh;
  SpeedUnits units;
  bool doubled;
  const char* text;
};

// Rounding comes before doubling: 44.4 becomes 44 and then 88, whereas doubling first would give
// 88.8 and show 89. Miles ignore the flag, so 100 km/h stays at 62.
TEST(VehicleSpeedText, RoundsToWholeUnitsAndOnlyDoublesKilometres) {
  const SpeedCase cases[] = {
      {0.0f, SpeedUnits::Kilometres, false, "0\nKMH"},
      {44.4f, SpeedUnits::Kilometres, false, "44\nKMH"},
      {44.5f, SpeedUnits::Kilometres, false, "45\nKMH"},
      {44.4f, SpeedUnits::Kilometres, true, "88\nKMH"},
      {120.0f, SpeedUnits::Kilometres, true, "240\nKMH"},
      {100.0f, SpeedUnits::Miles, false, "62\nMPH"},
      {100.0f, SpeedUnits::Miles, true, "62\nMPH"},
      {45.0f, SpeedUnits::Miles, true, "28\nMPH"},
  };
  for (const SpeedCase& c : cases)
    EXPECT_EQ(VehicleController::format_speed(c.kmh, c.units, c.doubled), c.text) << c.kmh << " " << c.doubled;
}

TEST_F(VehicleControllerTest, SpeedLabelFollowsTheDoublingHookEveryFrame) {
  // Without player input, coasting loss or drag nothing changes the speed, so the label's text can
  // be compared exactly.
  bus->player_input = false;
  body->velocity = {0.0f, 0.0f, 10.0f};  // 36 km/h, kept by the controller at zero input
  bus->coast_decel = 0.0f;
  body->drag = 0.0f;
  engine.frame(1.0 / kStepFps);
  EXPECT_EQ(label->text, "36\nKMH");
  bool doubled = true;
  VehicleHooks::speed_doubled = [&] { return doubled; };
  engine.frame(1.0 / kStepFps);
  EXPECT_EQ(label->text, "72\nKMH");
  bus->units = SpeedUnits::Miles;
  engine.frame(1.0 / kStepFps);
  // The hook still answers true here, yet 36 km/h shows as plain 22 mph.
  EXPECT_EQ(label->text, "22\nMPH");
  bus->units = SpeedUnits::Kilometres;
  doubled = false;
  engine.frame(1.0 / kStepFps);
  EXPECT_EQ(label->text, "36\nKMH");
}

TEST_F(VehicleControllerTest, EngineSoundFollowsTheSpeedOnlyWhileTheHookAllowsIt) {
  bool allowed = false;
  VehicleHooks::engine_sound_allowed = [&] { return allowed; };
  sound->volume = -1.0f;  // untouched marker
  sound->pitch = -1.0f;
  drive_up_to(20.0f);
  // Still the markers after a whole drive, so a refusing hook means the sound is not written at
  // all, not even set to silence.
  EXPECT_EQ(sound->volume, -1.0f);
  EXPECT_EQ(sound->pitch, -1.0f);
  allowed = true;
  engine.frame(1.0 / kStepFps);
  const float pitch_at_20 = sound->pitch;
  EXPECT_GT(sound->volume, bus->idle_volume);
  EXPECT_GT(pitch_at_20, bus->idle_pitch);
  drive_up_to(40.0f);
  EXPECT_GT(sound->pitch, pitch_at_20);
  bus->engine_running = false;
  engine.frame(1.0 / kStepFps);
  EXPECT_EQ(sound->volume, 0.0f) << "a stopped engine is silent";
}

TEST_F(VehicleControllerTest, UnsetHooksAreNeutral) {
  sound->volume = -1.0f;
  drive_up_to(20.0f);
  // An unset doubling hook counts as "no", while an unset sound hook counts as "yes".
  EXPECT_EQ(label->text, VehicleController::format_speed(bus->speed_kmh(), SpeedUnits::Kilometres, false));
  EXPECT_GT(sound->volume, bus->idle_volume) << "the engine sound runs without a hook";
}

TEST_F(VehicleControllerTest, KinematicBodyIsHeldStill) {
  drive_up_to(20.0f);
  body->kinematic = true;  // the dashboard's stop button
  // One frame lets the controller react to the flag before the position is recorded; from then on
  // it must match exactly, though the throttle is still pressed.
  engine.frame(1.0 / kStepFps);
  const glm::vec3 held = bus->object().position();
  run(2.0);
  EXPECT_EQ(bus->speed_kmh(), 0.0f);
  EXPECT_EQ(bus->object().position(), held);
}

}  // namespace
