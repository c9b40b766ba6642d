// A traffic car driving along +z waits while the bus stands in its way and drives on once clear.
#include "level/traffic_gap.h"

#include "menu/main_menu.h"
#include "platform/object.h"
#include "platform/path_follower.h"
#include "platform/physics.h"
#include "support/engine_fixture.h"

using cb::test::EngineTest;

namespace {

// Waiting is observed from outside: the path follower is disabled and the car's two state children
// swap.
class TrafficGapTest : public EngineTest {
 protected:
  cb::GameObject* bus = nullptr;
  cb::GameObject* car = nullptr;
  cb::PathFollower* follower = nullptr;

  void SetUp() override {
    cb::MainMenu::carNumber = 0;
    load([this](cb::Scene& s) {
      bus = &s.create("Bus");
      // Far enough down the path that the car starts with a clear way.
      bus->set_position({0.0f, 0.0f, 500.0f});
      bus->add<cb::BoxCollider>().size = {2.5f, 3.0f, 12.0f};
      car = &s.create("Car");
      // The order of the children matters, since the test reads the driving one as child 1 and the
      // waiting one as child 2.
      car->add_child("Body");
      car->add_child("Driving");
      car->add_child("Waiting", false);
      follower = &car->add<cb::PathFollower>();
      follower->speed = 9.0f;
      follower->set_path({{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1000.0f}});
      car->add<cb::TrafficGap>().Bus = {bus};
    });
  }
};

// The bus is 12 m long, so a centre 10 m ahead puts its tail 4 m ahead. Turned by 90 degrees at 8
// m, its near side is 6.75 m ahead.
TEST_F(TrafficGapTest, WaitsOnlyWhileTheBusIsInItsWayAhead) {
  const struct {
    const char* where;
    glm::vec3 offset;  // of the bus's centre from the car's
    float heading;
    bool waits;
  } cases[] = {
      {"tail 4 m ahead in the lane", {0.0f, 0.0f, 10.0f}, 0.0f, true},
      {"across the lane ahead", {0.0f, 0.0f, 8.0f}, 90.0f, true},
      {"passing in the next lane", {3.5f, 0.0f, 0.0f}, 180.0f, false},
      {"far ahead", {0.0f, 0.0f, 40.0f}, 0.0f, false},
      {"behind", {0.0f, 0.0f, -10.0f}, 0.0f, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    // Placed relative to the car's current position, because the car drives on in the cases where
    // it does not wait.
    bus->set_position(car->position() + c.offset);
    bus->set_rotation(glm::angleAxis(glm::radians(c.heading), glm::vec3(0.0f, 1.0f, 0.0f)));
    engine.frame(1.0 / 50);
    EXPECT_EQ(!follower->enabled(), c.waits);
    EXPECT_EQ(car->child(2)->active_self(), c.waits);
    EXPECT_EQ(car->child(1)->active_self(), !c.waits);
  }
}

TEST_F(TrafficGapTest, NeverDrivesIntoAStandingBus) {
  bus->set_position({0.0f, 0.0f, 60.0f});
  // At speed 9 the car would cover about 180 m in this time, well past the bus at 60.
  engine.run_for(20.0, 50);
  const float nose = car->position().z + 2.15f;
  EXPECT_LT(nose, 60.0f - 6.0f);  // the bus's tail
  EXPECT_GT(car->position().z, 30.0f);  // it drove up to it
  bus->set_position({0.0f, 0.0f, 500.0f});
  engine.run_for(1.0, 50);
  // One second at speed 9 gives about 9 m, so 8 leaves a little room for setting off.
  EXPECT_GT(car->position().z + 2.15f, nose + 8.0f);  // and on once the way is clear
}

}  // namespace
