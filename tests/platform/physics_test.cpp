// Physics-lite: trigger and collision events, oriented boxes, pushing out, drag, gravity.
#include "support/engine_fixture.h"

#include "platform/engine.h"
#include "platform/physics.h"
#include "support/must.h"
#include "support/named_rows.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace {

using cb::BoxCollider;
using cb::GameObject;
using cb::RigidBody;
using cb::Scene;
using glm::vec3;
using Log = std::vector<std::string>;

// Logs what its object hears as "enter X" / "exit X" / "collide X", X the other object's name.
class EventLog : public cb::Behaviour {
 public:
  Log log;
  std::function<void(EventLog&)> react;  // runs after each logged event, as a game handler would

  void on_trigger_enter(BoxCollider& other) override { note("enter " + other.object().name()); }
  void on_trigger_exit(BoxCollider& other) override { note("exit " + other.object().name()); }
  void on_collision(GameObject& other) override { note("collide " + other.name()); }

 private:
  void note(std::string s) {
    log.push_back(std::move(s));
    if (react) react(*this);
  }
};

// Moves its object leg by leg: a dynamic body through its velocity (as the vehicle controller
// does), anything else by setting the position.
class Driver : public cb::Behaviour {
 public:
  struct Leg {
    double until;  ///< seconds of driving this leg lasts until
    vec3 velocity;
  };
  std::vector<Leg> legs;

  void on_physics_step() override {
    const double dt = engine().time().fixed_delta;
    elapsed_ += dt;
    vec3 v{0.0f};
    for (const Leg& l : legs)
      if (elapsed_ <= l.until + 1e-9) {
        v = l.velocity;
        break;
      }
    RigidBody* b = object().get<RigidBody>();
    if (b && !b->kinematic)
      b->velocity = v;
    else
      object().set_position(object().position() + v * static_cast<float>(dt));
  }

 private:
  double elapsed_ = 0.0;
};

enum class Body { None, Kinematic, Dynamic };

GameObject& add_box(GameObject& o, vec3 size, bool trigger) {
  auto& c = o.add<BoxCollider>();
  c.size = size;
  c.trigger = trigger;
  o.add<EventLog>();
  return o;
}

RigidBody* add_body(GameObject& o, Body body) {
  if (body == Body::None) return nullptr;
  auto& b = o.add<RigidBody>();
  b.kinematic = body == Body::Kinematic;
  return &b;
}

class PhysicsTest : public cb::test::EngineTest {
 protected:
  /// Frames of exactly one physics step each.
  void run(double seconds) { engine.run_for(seconds, 50.0); }
  Log& log_of(std::string_view name) { return find(name).get<EventLog>()->log; }
  BoxCollider& collider_of(std::string_view name) { return cb::test::must(find(name).get<BoxCollider>(), "its collider"); }
  // A 2 x 2 x 4 "Bus" with a body and a driver, and a volume "Gate" at the origin.
  GameObject& make_bus(Scene& s, Body body, vec3 at, std::vector<Driver::Leg> legs) {
    auto& bus = s.create("Bus");
    bus.set_position(at);
    add_body(bus, body);
    add_box(bus, {2, 2, 4}, false);
    bus.add<Driver>().legs = std::move(legs);
    return bus;
  }
  GameObject& make_gate(Scene& s, std::string name, vec3 size, bool trigger, float yaw = 0.0f) {
    auto& g = s.create(std::move(name));
    g.set_euler({0, yaw, 0});
    return add_box(g, size, trigger);
  }
};

// --- a bus and one volume: cases that differ only in data ---

struct PassCase {
  const char* name;
  bool trigger;  // the volume
  vec3 size;
  float yaw;
  Body body;  // the bus
  vec3 start;
  std::vector<Driver::Leg> legs;
  double seconds;
  Log gate_log, bus_log;
  float max_z = std::numeric_limits<float>::infinity();  // the bus never gets past this
};

void PrintTo(const PassCase& c, std::ostream* os) { *os << c.name; }

class PassTest : public PhysicsTest, public ::testing::WithParamInterface<PassCase> {};

TEST_P(PassTest, EventsAndFinalPlace) {
  const PassCase& c = GetParam();
  load([&](Scene& s) {
    make_gate(s, "Gate", c.size, c.trigger, c.yaw);
    make_bus(s, c.body, c.start, c.legs);
  });
  float max_z = -std::numeric_limits<float>::infinity();
  for (int i = 0; i < static_cast<int>(std::lround(c.seconds * 50)); ++i) {
    run(0.02);
    max_z = std::max(max_z, find("Bus").position().z);
  }
  EXPECT_EQ(log_of("Gate"), c.gate_log);
  EXPECT_EQ(log_of("Bus"), c.bus_log);
  EXPECT_LE(max_z, c.max_z);
}

const vec3 kCube{4, 4, 4};
const vec3 kWall{10, 4, 1};
const vec3 kBar{20, 2, 1};  // rotated 45 degrees its AABB is a 15 m square, mostly empty
const std::vector<Driver::Leg> kThrough{{2.0, {0, 0, 10}}};
const std::vector<Driver::Leg> kStand{};
const std::vector<Driver::Leg> kBackAndForth{{1.0, {0, 0, 10}}, {1.5, {0, 0, -10}}, {2.5, {0, 0, 10}}};
const Log kNone{};

INSTANTIATE_TEST_SUITE_P(
    Physics, PassTest,
    ::testing::Values(
        PassCase{"KinematicThroughTrigger", true, kCube, 0, Body::Kinematic, {0, 0, -10}, kThrough, 2.0,
                 {"enter Bus", "exit Bus"}, {"enter Gate", "exit Gate"}},
        PassCase{"DynamicThroughTrigger", true, kCube, 0, Body::Dynamic, {0, 0, -10}, kThrough, 2.0,
                 {"enter Bus", "exit Bus"}, {"enter Gate", "exit Gate"}},
        PassCase{"NoBodyNoEvents", true, kCube, 0, Body::None, {0, 0, -10}, kThrough, 2.0, kNone, kNone},
        PassCase{"RotatedBoxMissesInsideItsAabb", true, kBar, 45, Body::Kinematic, {6, 0, 6}, kStand, 0.5,
                 kNone, kNone},
        PassCase{"RotatedBoxHitsAlongItsLength", true, kBar, 45, Body::Kinematic, {6, 0, -6}, kStand, 0.5,
                 {"enter Bus"}, {"enter Gate"}},
        PassCase{"WallStopsADrivenBodyWithOneCollision", false, kWall, 0, Body::Dynamic, {0, 0, -6}, kThrough,
                 2.0, {"collide Bus"}, {"collide Gate"}, -2.49f},
        PassCase{"RotatedWallStopsToo", false, kWall, 30, Body::Dynamic, {0, 0, -8}, kThrough, 1.0,
                 {"collide Bus"}, {"collide Gate"}, 0.0f},
        PassCase{"ContactEndsAndBeginsAnew", false, kWall, 0, Body::Dynamic, {0, 0, -6}, kBackAndForth, 2.5,
                 {"collide Bus", "collide Bus"}, {"collide Gate", "collide Gate"}, -2.49f},
        PassCase{"KinematicIsNotPushedAndDoesNotCollide", false, kWall, 0, Body::Kinematic, {0, 0, -10},
                 kThrough, 2.0, kNone, kNone}),
    cb::test::RowName{});

// --- drag: cases that differ only in data ---

struct DragCase {
  const char* name;
  float drag;
  float speed;          // after one second of 10 m/s
  float distance;       // covered in that second
};

void PrintTo(const DragCase& c, std::ostream* os) { *os << c.name; }

class DragTest : public PhysicsTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(DragTest, DampsVelocityEachStep) {
  const DragCase& c = GetParam();
  RigidBody* body = nullptr;
  load([&](Scene& s) {
    auto& o = s.create("Body");
    body = add_body(o, Body::Dynamic);
    body->drag = c.drag;
    body->velocity = {0, 0, 10};
    add_box(o, {1, 1, 1}, false);
  });
  run(1.0);
  EXPECT_NEAR(body->velocity.z, c.speed, 1e-3);
  EXPECT_NEAR(find("Body").position().z, c.distance, 1e-3);
}

// v_n = 10 * 0.98^n after n steps of 0.02 s with drag 1; the distance sums 0.02 * v_n for n = 1..50.
INSTANTIATE_TEST_SUITE_P(Physics, DragTest,
                         ::testing::Values(DragCase{"NoDragKeepsSpeed", 0.0f, 10.0f, 10.0f},
                                           DragCase{"DragSlows", 1.0f, 3.64170f, 6.23113f},
                                           DragCase{"HighDragHolds", 50.0f, 0.0f, 0.0f}),
                         cb::test::RowName{});

// --- single scenarios ---

TEST_F(PhysicsTest, TollBoothDisablingItsColliderOnEntryHearsNoExitAndReenablingGivesAFreshEnter) {
  load([&](Scene& s) {
    make_gate(s, "Booth", kCube, true).get<EventLog>()->react = [](EventLog& self) {
      self.object().get<BoxCollider>()->set_enabled(false);
    };
    make_bus(s, Body::Kinematic, {0, 0, -10}, {{1.0, {0, 0, 10}}});  // stops inside
  });
  run(1.5);
  EXPECT_EQ(log_of("Booth"), (Log{"enter Bus"}));
  EXPECT_EQ(log_of("Bus"), (Log{"enter Booth"}));  // both sides of the event are delivered
  EXPECT_EQ(engine.physics().contact_count(), 0u);

  find("Booth").get<EventLog>()->react = nullptr;
  collider_of("Booth").set_enabled(true);  // still overlapping
  run(0.1);
  EXPECT_EQ(log_of("Booth"), (Log{"enter Bus", "enter Bus"}));

  find("Bus").get<Driver>()->legs = {{100.0, {0, 0, 10}}};
  run(1.0);
  EXPECT_EQ(log_of("Booth"), (Log{"enter Bus", "enter Bus", "exit Bus"}));
}

// A bus that leaves one volume and reaches the next within one step hears the exit first, so a
// handler that ends a stretch runs before the one that starts the next.
TEST_F(PhysicsTest, LeavingOneVolumeAndEnteringTheNextInOneStepDeliversTheExitFirst) {
  Log order;  // every object's events, in the order they arrive
  load([&](Scene& s) {
    make_bus(s, Body::Kinematic, {0, 0, 0}, {});
    make_gate(s, "A", {4, 4, 4}, true).set_position({0, 0, 0});
    make_gate(s, "B", {4, 4, 4}, true).set_position({0, 0, 10});
  });
  for (const char* name : {"Bus", "A", "B"})
    find(name).get<EventLog>()->react = [&order, name](EventLog& l) { order.push_back(std::string(name) + ": " + l.log.back()); };
  run(0.1);
  ASSERT_EQ(log_of("Bus"), (Log{"enter A"}));
  order.clear();

  find("Bus").set_position({0, 0, 10});
  run(0.02);
  EXPECT_EQ(log_of("Bus"), (Log{"enter A", "exit A", "enter B"}));
  ASSERT_EQ(order.size(), 4u);
  EXPECT_EQ(std::count_if(order.begin(), order.begin() + 2, [](const std::string& e) { return e.find("exit") != std::string::npos; }), 2)
      << "both sides of the exit come before either side of the enter";
}

TEST_F(PhysicsTest, DeactivatingAnObjectEndsItsOverlapSilently) {
  load([&](Scene& s) {
    make_gate(s, "Gate", kCube, true);
    make_bus(s, Body::Kinematic, {0, 0, 0}, kStand);
  });
  run(0.1);
  EXPECT_EQ(log_of("Gate"), (Log{"enter Bus"}));
  find("Bus").set_active(false);
  run(0.5);
  EXPECT_EQ(log_of("Gate"), (Log{"enter Bus"}));
  EXPECT_EQ(engine.physics().contact_count(), 0u);
  find("Bus").set_active(true);  // back while overlapping: a fresh enter
  run(0.1);
  EXPECT_EQ(log_of("Gate"), (Log{"enter Bus", "enter Bus"}));
  EXPECT_EQ(log_of("Bus"), (Log{"enter Gate", "enter Gate"}));
}

// A volume that has been out of play for many steps comes back while the bus stands in it:
// however it comes back, the bus is entered at once, and the volume moved while away counts where
// it is now.
TEST_F(PhysicsTest, AVolumeBackInPlayAfterLongAwayIsEnteredWhereItIsNow) {
  const struct {
    const char* how;
    std::function<void(GameObject& volume)> away, back;
  } cases[] = {
      {"its object", [](GameObject& v) { v.set_active(false); }, [](GameObject& v) { v.set_active(true); }},
      {"its parent", [](GameObject& v) { v.parent()->set_active(false); },
       [](GameObject& v) { v.parent()->set_active(true); }},
      {"its collider", [](GameObject& v) { v.get<BoxCollider>()->set_enabled(false); },
       [](GameObject& v) { v.get<BoxCollider>()->set_enabled(true); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    load([&](Scene& s) {
      auto& holder = s.create("Holder");
      auto& gate = holder.add_child("Gate");
      gate.set_position({0, 0, 30});  // far from the bus at first
      add_box(gate, kCube, true);
      make_bus(s, Body::Kinematic, {0, 0, 0}, kStand);
    });
    GameObject& gate = find("Gate");
    run(0.2);
    c.away(gate);
    run(1.0);
    gate.set_position({0, 0, 0});  // onto the bus while out of play
    run(0.2);
    EXPECT_TRUE(log_of("Gate").empty());
    c.back(gate);
    run(0.1);
    EXPECT_EQ(log_of("Gate"), (Log{"enter Bus"}));
    EXPECT_EQ(log_of("Bus"), (Log{"enter Gate"}));
  }
}

TEST_F(PhysicsTest, DestroyingAnOverlappedVolumeEndsItsOverlapSilently) {
  load([&](Scene& s) {
    make_gate(s, "Gate", kCube, true);
    make_bus(s, Body::Kinematic, {0, 0, 0}, kStand);
  });
  run(0.1);
  engine.destroy(find("Gate"));
  run(0.1);
  EXPECT_EQ(log_of("Bus"), (Log{"enter Gate"}));
  EXPECT_EQ(engine.physics().collider_count(), 1u);
  EXPECT_EQ(engine.physics().contact_count(), 0u);
}

TEST_F(PhysicsTest, HandlersThatDeactivateAndDestroyDuringDispatchAreSafe) {
  load([&](Scene& s) {
    for (const char* name : {"GateA", "GateB"})  // both entered in the same step
      make_gate(s, name, kCube, true).get<EventLog>()->react = [](EventLog& self) {
        self.engine().destroy(self.object());
      };
    make_bus(s, Body::Kinematic, {0, 0, -10}, kThrough).get<EventLog>()->react = [](EventLog& self) {
      self.object().set_active(false);
    };
  });
  run(1.0);
  // The first event reaches both its sides; the bus left the step's other overlap silently.
  EXPECT_EQ(log_of("Bus").size(), 1u);
  const auto gates_left = engine.active_scene()->find("GateA") ? "GateA" : "GateB";
  EXPECT_EQ((engine.active_scene()->find("GateA") ? 1 : 0) + (engine.active_scene()->find("GateB") ? 1 : 0), 1);
  EXPECT_TRUE(log_of(gates_left).empty());
  EXPECT_EQ(engine.physics().collider_count(), 2u);
  EXPECT_EQ(engine.physics().contact_count(), 0u);
}

TEST_F(PhysicsTest, TriggerOnAChildOfAMovingBodyReachesTheChildAndTheBody) {
  load([&](Scene& s) {
    auto& bus = make_bus(s, Body::Kinematic, {0, 0, -10}, {{1.0, {0, 0, 10}}});
    auto& sensor = bus.add_child("Sensor");
    sensor.set_local_position({0, 0, 2});
    add_box(sensor, {1, 1, 2}, true);  // overlaps the bus's own box: one body, never a pair
    auto& bay = s.create("Bay");
    bay.set_position({0, 0, 3.5f});
    add_box(bay, {2, 2, 2}, false);
  });
  run(1.5);
  EXPECT_EQ(log_of("Sensor"), (Log{"enter Bay"}));
  EXPECT_EQ(log_of("Bus"), (Log{"enter Bay"}));
  EXPECT_EQ(log_of("Bay"), (Log{"enter Sensor"}));
  EXPECT_EQ(collider_of("Sensor").attached_body(), find("Bus").get<RigidBody>());
}

TEST_F(PhysicsTest, GravityStopsABodyOnTheGround) {
  RigidBody* body = nullptr;
  load([&](Scene& s) {
    auto& o = s.create("Body");
    o.set_position({0, 5, 0});
    body = add_body(o, Body::Dynamic);
    body->use_gravity = true;
    add_box(o, {2, 2, 2}, false);
  });
  run(2.0);
  EXPECT_NEAR(find("Body").position().y, 1.0f, 1e-4);  // lowest point on the ground
  EXPECT_FLOAT_EQ(body->velocity.y, 0.0f);
}

TEST_F(PhysicsTest, TimeScaleZeroRunsNoPhysicsStep) {
  RigidBody* body = nullptr;
  cb::test::Recorder* rec = nullptr;
  load([&](Scene& s) {
    auto& o = s.create("Body");
    body = add_body(o, Body::Dynamic);
    body->velocity = {0, 0, 10};
    rec = &o.add<cb::test::Recorder>(&log);
  });
  engine.time().time_scale = 0.0;
  run(1.0);
  EXPECT_EQ(rec->physics_steps, 0);
  EXPECT_EQ(find("Body").position().z, 0.0f);
  engine.time().time_scale = 1.0;
  run(1.0);
  EXPECT_EQ(rec->physics_steps, 50);
  EXPECT_NEAR(find("Body").position().z, 10.0f, 1e-3);
}

}  // namespace
