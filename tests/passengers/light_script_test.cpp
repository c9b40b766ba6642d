// A street light is lit while a tagged vehicle is in its volume; the first one out puts it out.
#include "passengers/light_script.h"

#include "platform/object.h"
#include "platform/physics.h"
#include "support/engine_fixture.h"
#include "support/named_rows.h"

#include <string>
#include <vector>

namespace cb {
namespace {

// One move: the mover drives into the volume (in) or out of it; then whether the lamp is lit.
struct Move {
  const char* who;
  bool in;
  bool lit;
};

struct LightCase {
  const char* name;
  std::vector<Move> moves;
};
CITYBUS_ROWS_PRINT_AS_NAME(LightCase)

class LightScriptTest : public test::EngineTest, public ::testing::WithParamInterface<LightCase> {
 protected:
  GameObject* lamp = nullptr;

  void SetUp() override {
    load([this](Scene& s) {
      GameObject& post = s.create("Lamp Post");
      auto& volume = post.add<BoxCollider>();
      volume.trigger = true;
      volume.size = {12.0f, 6.0f, 16.0f};
      post.add<Light_Script>();
      lamp = &post.add_child("Light", false);
      post.add_child("Post");  // a later child never switches
      for (const auto& [name, tag] : {std::pair{"Bus", "Player"}, std::pair{"Car A", "Car"}, std::pair{"Car B", "Car"},
                                      std::pair{"Walker", "population"}}) {
        GameObject& o = s.create(name);
        o.set_tag(tag);
        o.set_position(away());
        o.add<RigidBody>().kinematic = true;
        o.add<BoxCollider>().size = {2.0f, 1.5f, 4.0f};
      }
    });
  }
  static glm::vec3 away() { return {200.0f, 0.0f, 0.0f}; }
};

TEST_P(LightScriptTest, LitWhileAVehicleDrivesInAndOut) {
  for (const Move& m : GetParam().moves) {
    SCOPED_TRACE(std::string(m.who) + (m.in ? " in" : " out"));
    find(m.who).set_position(m.in ? glm::vec3(1.0f, 0.0f, 2.0f) : away());
    engine.run_for(0.1, 60);
    EXPECT_EQ(lamp->active_self(), m.lit);
  }
  EXPECT_TRUE(find("Lamp Post").child(1)->active_self());
}

INSTANTIATE_TEST_SUITE_P(
    Vehicles, LightScriptTest,
    ::testing::Values(LightCase{"bus_passes", {{"Bus", true, true}, {"Bus", false, false}}},
                      LightCase{"car_passes", {{"Car A", true, true}, {"Car A", false, false}}},
                      LightCase{"walker_never_lights_it", {{"Walker", true, false}, {"Walker", false, false}}},
                      LightCase{"walker_leaving_keeps_it_lit",
                                {{"Car A", true, true}, {"Walker", true, true}, {"Walker", false, true}}},
                      // No count is kept: the first car out puts the light out, the other still in.
                      LightCase{"first_of_two_cars_out_switches_off",
                                {{"Car A", true, true}, {"Car B", true, true}, {"Car A", false, false},
                                 {"Car B", false, false}}},
                      LightCase{"bus_out_while_car_inside",
                                {{"Car A", true, true}, {"Bus", true, true}, {"Bus", false, false}}},
                      LightCase{"next_car_in_lights_it_again",
                                {{"Car A", true, true}, {"Car B", true, true}, {"Car A", false, false},
                                 {"Car A", true, true}}}),
    test::RowName{});

}  // namespace
}  // namespace cb
