/*
 * Runs small scenes and measures the models in them: wheels against the distance driven, legs
 * against walking, a barrier arm against payment and the bus, and the doorway against the walls.
 * The fixtures build their scene in SetUp and keep plain pointers into it, which hold only while
 * that scene is loaded. Results are read from positions and rotations after a fixed stretch of
 * engine time, so a change in speed or timing can break a test whose logic is untouched.
 */
#include "support/engine_fixture.h"
#include "support/named_rows.h"

#include "platform/animator.h"
#include "platform/object.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/vehicle_controller.h"
#include "scenes/barrier_arm.h"
#include "scenes/bus_model.h"
#include "scenes/bus_prefab.h"
#include "scenes/figure_gait.h"
#include "scenes/figure_prefab.h"
#include "scenes/palette.h"
#include "scenes/wheel_spin.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <numbers>

using cb::test::EngineTest;

namespace {

// A bus body that the test drives with its own input.
class WheelsTest : public EngineTest {
 protected:
  cb::scenes::Palette palette;
  cb::GameObject* bus = nullptr;
  cb::VehicleController* vehicle = nullptr;

  void SetUp() override {
    load([this](cb::Scene& s) {
      bus = &s.create("Bus");
      auto& body = bus->add<cb::RigidBody>();
      // The scene has no ground, so with gravity the bus would fall and the drop would count as
      // distance travelled.
      body.use_gravity = false;
      body.freeze_rotation = true;
      vehicle = &bus->add<cb::VehicleController>();
      vehicle->player_input = false;
      cb::scenes::add_wheels(*bus, cb::scenes::bus_spec(0), cb::scenes::BusKind::City, vehicle, palette);
    });
  }
  // Each step goes through must(), so a missing bus, wheel group or wheel is reported by name.
  cb::GameObject& wheel(const char* name) {
    cb::GameObject& wheels = cb::test::must(cb::test::must(bus, "the bus").find("Wheels"), "its wheels");
    return cb::test::must(wheels.find(name), name);
  }

};

TEST_F(WheelsTest, WheelsRollTheDistanceDrivenAndOnlyTheFrontOnesSteer) {
  vehicle->input.throttle = 1.0f;
  vehicle->input.steer = 1.0f;
  // Two seconds under power bring the bus up to speed; the measurement below is taken with the
  // throttle released.
  engine.run_for(2.0, 100);
  vehicle->input.throttle = 0.0f;
  const float before = wheel("Wheel 2 Left").get<cb::WheelSpin>()->roll();
  const glm::vec3 from = bus->position();
  engine.run_for(0.2, 100);
  const float travelled = glm::length(bus->position() - from);
  constexpr float kTurn = 2.0f * std::numbers::pi_v<float>;
  // The added turn keeps the difference positive when the angle has wrapped: from 6.0 to 0.5 gives
  // 0.5 - 6.0 + 6.28 = 0.78. This holds only for less than one full turn, about 2.8 m of travel,
  // so the measured stretch has to stay short.
  const float rolled = std::fmod(wheel("Wheel 2 Left").get<cb::WheelSpin>()->roll() - before + kTurn, kTurn);
  EXPECT_GT(travelled, 0.5f);
  // Angle times the 0.45 m radius is the distance rolled. The tolerance is 5 percent of the way
  // plus 2 cm.
  EXPECT_NEAR(rolled * 0.45f, travelled, 0.05f * travelled + 0.02f);

  // Turned right about the vertical: the front wheel's axle swings, the rear one's stays put.
  const glm::vec3 front_axle = wheel("Wheel 1 Right").local_rotation() * glm::vec3(1.0f, 0.0f, 0.0f);
  const glm::vec3 rear_axle = wheel("Wheel 2 Right").local_rotation() * glm::vec3(1.0f, 0.0f, 0.0f);
  EXPECT_LT(front_axle.z, -0.2f);
  EXPECT_NEAR(rear_axle.z, 0.0f, 1e-4f);
  EXPECT_NEAR(rear_axle.y, 0.0f, 1e-4f);
}

class GaitTest : public EngineTest {
 protected:
  cb::scenes::Palette palette;
  cb::GameObject* carrier = nullptr;
  cb::GameObject* walker = nullptr;
  cb::GameObject* rider = nullptr;

  void SetUp() override {
    load([this](cb::Scene& s) {
      walker = &cb::scenes::add_figure(s.create("Street"), "Walker", palette, {1, 0, 0, 1});
      carrier = &s.create("Bus");
      rider = &cb::scenes::add_figure(*carrier, "Rider", palette, {0, 0, 1, 1});
    });
  }
  // The size of the leg's turn away from no rotation, in radians; forward and backward swings
  // count alike.
  static float leg_swing(cb::GameObject& figure) {
    const glm::quat q = figure.find("Leg Left")->local_rotation();
    return std::abs(glm::angle(q));
  }
};

TEST_F(GaitTest, LegsSwingWhileTheFigureWalksAndRestWhenItStands) {
  // 1.2 m per second in 60 frames. This first second lets the gait get going before anything is
  // measured.
  for (int i = 0; i < 60; ++i) {
    walker->set_local_position(walker->local_position() + glm::vec3(0.0f, 0.0f, 1.2f / 60.0f));
    engine.run_for(1.0 / 60.0, 60);
  }
  float widest = 0.0f;
  // Takes the widest swing over half a second, because in a single frame the legs may just be
  // passing each other.
  for (int i = 0; i < 30; ++i) {
    walker->set_local_position(walker->local_position() + glm::vec3(0.0f, 0.0f, 1.2f / 60.0f));
    engine.run_for(1.0 / 60.0, 60);
    widest = std::max(widest, leg_swing(*walker));
  }
  EXPECT_GT(widest, glm::radians(15.0f));
  walker->get<cb::Animator>()->set_bool("walk", false);
  engine.run_for(1.0, 60);
  EXPECT_LT(leg_swing(*walker), 1e-3f);
}

TEST_F(GaitTest, ARiderCarriedByTheBusDoesNotWalk) {
  rider->get<cb::Animator>()->set_bool("walk", false);
  for (int i = 0; i < 60; ++i) {
    // 0.1 m a frame is 6 m per second. The rider moves through the world but not relative to the
    // bus, and that must not count as walking.
    carrier->set_position(carrier->position() + glm::vec3(0.0f, 0.0f, 0.1f));
    engine.run_for(1.0 / 60.0, 60);
  }
  EXPECT_LT(leg_swing(*rider), 1e-3f);
}

class BarrierTest : public EngineTest {
 protected:
  cb::GameObject* barrier = nullptr;
  cb::GameObject* arm = nullptr;
  cb::GameObject* bus = nullptr;
  cb::Animator* lift = nullptr;

  void SetUp() override {
    load([this](cb::Scene& s) {
      barrier = &s.create("Barrier");
      lift = &barrier->add<cb::Animator>();
      // Disabled stands for not yet paid; enabling it is what makes the arm rise.
      lift->set_enabled(false);
      arm = &barrier->add_child("Arm");
      auto& motion = barrier->add<cb::BarrierArm>();
      motion.lift = lift;
      motion.arm = arm;
      bus = &s.create("Bus");
      bus->set_tag("Player");
      // The box is 10 m long, so at z = -8 the bus reaches from -13 to -3 and stops short of the
      // arm at 0.
      bus->add<cb::BoxCollider>().size = {2.5f, 3.0f, 10.0f};
      bus->set_position({0.0f, 0.0f, -8.0f});
    });
  }
  float raised() const { return barrier->get<cb::BarrierArm>()->raised(); }
};

TEST_F(BarrierTest, LiftsOncePaidStaysUpOverTheBusAndDropsBehindIt) {
  // Waits first, to show that the arm stays down until the lift is enabled.
  engine.run_for(2.0, 60);
  EXPECT_EQ(raised(), 0.0f);
  lift->set_enabled(true);
  engine.run_for(1.2, 60);
  EXPECT_EQ(raised(), 1.0f);
  // The arm's free end (towards -x) is up.
  EXPECT_GT((arm->local_rotation() * glm::vec3(-1.0f, 0.0f, 0.0f)).y, 0.99f);
  bus->set_position({0.0f, 0.0f, 0.0f});  // under the arm
  // Twice as long as the drop is given below, so an arm that came down by itself would be noticed.
  engine.run_for(3.0, 60);
  EXPECT_EQ(raised(), 1.0f);
  bus->set_position({0.0f, 0.0f, 8.0f});  // its tail 3 m past
  engine.run_for(1.5, 60);
  EXPECT_EQ(raised(), 0.0f);
}

// The way from the kerb through the door must not cross any part of the bus's shell.
struct DoorCase {
  const char* name;
  int bus;
};
CITYBUS_ROWS_PRINT_AS_NAME(DoorCase)
class BusDoorway : public EngineTest, public ::testing::WithParamInterface<DoorCase> {};

TEST_P(BusDoorway, TheWayThroughTheDoorCrossesNoWallOfTheShell) {
  cb::scenes::Palette palette;
  cb::scenes::BusParts parts;
  load([&](cb::Scene& s) { parts = cb::scenes::build_bus(s, GetParam().bus, palette); });
  const cb::scenes::BusSpec& spec = cb::scenes::bus_spec(GetParam().bus);
  const std::vector<glm::vec3> walk = cb::scenes::boarding_walk(spec, 0);
  // A missing body has to end the test here, since the pointer is used right after.
  const cb::GameObject* body = parts.bus->find("Body");
  ASSERT_NE(body, nullptr);
  for (const auto& c : body->components()) {
    const auto* mesh = dynamic_cast<const cb::MeshRenderer*>(c.get());
    // Only boxes are tested, as the corner comparison below describes no other shape.
    if (!mesh || mesh->shape != cb::Shape::Box) continue;
    // The offset is the middle of the box, so half the size goes to each side: a width of 2 at
    // offset 1 reaches from 0 to 2.
    const glm::vec3 lo = mesh->offset - mesh->size / 2.0f, hi = mesh->offset + mesh->size / 2.0f;
    // Walks the first stretch of the boarding path in steps of a twentieth. The height is replaced
    // each time, so only the path's x and z matter.
    for (float t = 0.0f; t <= 1.0f; t += 0.05f)
      for (float y : {0.8f, 1.2f, 1.6f}) {  // a walker's knees, hips and shoulders
        glm::vec3 p = glm::mix(walk[0], walk[1], t);
        p.y = y;
        // Strict comparison on all three axes: a point that only touches a face does not count as
        // inside.
        const bool inside = glm::all(glm::greaterThan(p, lo)) && glm::all(glm::lessThan(p, hi));
        EXPECT_FALSE(inside) << "at " << p.x << ", " << p.y << ", " << p.z;
      }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryBus, BusDoorway,
                         ::testing::Values(DoorCase{"CityBus", 0}, DoorCase{"Minibus", 1}, DoorCase{"Coach", 2},
                                           DoorCase{"DoubleDecker", 3}),
                         cb::test::RowName{});

}  // namespace
