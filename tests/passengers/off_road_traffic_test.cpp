// A car waiting at a driveway stands while the player's bus is in its volume and drives on the
// moment the bus is out.
#include "passengers/off_road_traffic.h"

#include "platform/object.h"
#include "platform/path_follower.h"
#include "platform/physics.h"
#include "support/engine_fixture.h"
#include "support/named_rows.h"

#include <string>
#include <vector>

namespace cb {
namespace {

struct Step {
  const char* who;
  bool in;       // drives into the car's volume, or out of it
  bool waiting;  // then: the car stands with its waiting child shown
};

struct HoldCase {
  const char* name;
  std::vector<Step> steps;
};
CITYBUS_ROWS_PRINT_AS_NAME(HoldCase)

class OffRoadTrafficTest : public test::EngineTest, public ::testing::WithParamInterface<HoldCase> {
 protected:
  GameObject* car = nullptr;
  PathFollower* follower = nullptr;

  void SetUp() override {
    load([this](Scene& s) {
      car = &s.create("Car");
      car->set_tag("Car");
      car->add<RigidBody>().kinematic = true;
      auto& volume = car->add<BoxCollider>();
      volume.trigger = true;
      volume.size = {2.0f, 2.0f, 10.0f};
      volume.center = {0.0f, 1.0f, 5.0f};  // reaches over the road ahead
      car->add_child("Body");
      car->add_child("Driving");
      car->add_child("Waiting", false);
      follower = &car->add<PathFollower>();
      follower->speed = 1.0f;
      follower->set_path({{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1000.0f}});
      car->add<off_road_traffic>();
      for (const auto& [name, tag] : {std::pair{"Bus", "Player"}, std::pair{"Other Car", "Car"}}) {
        GameObject& o = s.create(name);
        o.set_tag(tag);
        o.set_position(away());
        o.add<RigidBody>().kinematic = std::string(tag) == "Car";
        o.add<BoxCollider>().size = {2.5f, 3.0f, 3.0f};
      }
    });
  }
  static glm::vec3 away() { return {300.0f, 0.0f, 0.0f}; }
};

TEST_P(OffRoadTrafficTest, StandsOnlyWhileTheBusIsInItsWay) {
  for (const Step& st : GetParam().steps) {
    SCOPED_TRACE(std::string(st.who) + (st.in ? " in" : " out"));
    // The two never touch: the bus further ahead inside the volume.
    const float ahead = std::string(st.who) == "Bus" ? 8.0f : 2.0f;
    find(st.who).set_position(st.in ? car->position() + glm::vec3(0.0f, 0.0f, ahead) : away());
    engine.frame(1.0 / 50);  // one physics step: the event lands in this frame
    EXPECT_EQ(!follower->enabled(), st.waiting);
    EXPECT_EQ(car->child(2)->active_self(), st.waiting);
    EXPECT_EQ(car->child(1)->active_self(), !st.waiting);
    // The very next frame shows it: standing still, or moving again with no delay.
    const float z = car->position().z;
    engine.frame(1.0 / 50);
    if (st.waiting)
      EXPECT_FLOAT_EQ(car->position().z, z);
    else
      EXPECT_GT(car->position().z, z);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Vehicles, OffRoadTrafficTest,
    ::testing::Values(HoldCase{"bus_in_then_out", {{"Bus", true, true}, {"Bus", false, false}}},
                      HoldCase{"another_car_never_holds_it", {{"Other Car", true, false}, {"Other Car", false, false}}},
                      HoldCase{"car_leaving_keeps_it_held",
                               {{"Bus", true, true}, {"Other Car", true, true}, {"Other Car", false, true},
                                {"Bus", false, false}}},
                      HoldCase{"held_again_on_the_next_pass",
                               {{"Bus", true, true}, {"Bus", false, false}, {"Bus", true, true}}}),
    test::RowName{});

}  // namespace
}  // namespace cb
