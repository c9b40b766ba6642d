// The minimap's marker stands at height 75 above the selected bus, turned by its heading only.
#include "passengers/tractor_point.h"

#include "menu/main_menu.h"
#include "platform/object.h"
#include "support/engine_fixture.h"
#include "support/named_rows.h"

#include <glm/gtc/quaternion.hpp>

#include <vector>

namespace cb {
namespace {

// One row of the table: where the bus is put and the marker pose expected one frame later. The two
// bus fields mean nothing for the row whose number matches no bus.
struct MarkerCase {
  const char* name;
  int car_number;
  glm::vec3 bus_position;  // of bus number `car_number`
  glm::vec3 bus_euler;     // degrees
  glm::vec3 marker;        // where the marker stands afterwards
  float heading;           // degrees about the vertical
};
CITYBUS_ROWS_PRINT_AS_NAME(MarkerCase)

class TractorPointTest : public test::EngineTest, public ::testing::WithParamInterface<MarkerCase> {};

TEST_P(TractorPointTest, StandsAtHeight75TurnedByTheHeadingOnly) {
  const MarkerCase c = GetParam();
  // carNumber is static and outlives a scene, so each row sets its own before the scene is built.
  MainMenu::carNumber = c.car_number;
  std::vector<GameObject*> buses;
  load([&](Scene& s) {
    for (int i = 0; i < 4; ++i) {
      GameObject& b = s.create("Bus " + std::to_string(i));
      b.set_position({10.0f * static_cast<float>(i), 1.0f, 0.0f});
      buses.push_back(&b);
    }
    GameObject& marker = s.create("TractorPoint");
    marker.set_position({-5.0f, 0.0f, -5.0f});
    marker.add<TractorPoint>().Bus = buses;
  });
  // Number 7 is outside 0 to 3 and gives null here, so no bus moves and the marker must still be
  // at its starting (-5, 0, -5).
  if (GameObject* bus = c.car_number >= 0 && c.car_number < 4 ? buses[static_cast<std::size_t>(c.car_number)] : nullptr) {
    // The bus moves only after the scene is loaded, so the marker has to pick up the new pose
    // during the frame below. Its starting height of 0 shows that 75 was really set.
    bus->set_position(c.bus_position);
    bus->set_euler(c.bus_euler);
  }
  engine.frame(1.0 / 60);
  const GameObject& marker = find("TractorPoint");
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(marker.position()[k], c.marker[k], 1e-4f) << k;
  const glm::quat want = glm::angleAxis(glm::radians(c.heading), glm::vec3(0.0f, 1.0f, 0.0f));
  // A quaternion and its negative are the same rotation, so the absolute dot product is compared;
  // it is 1 when the two headings agree.
  EXPECT_NEAR(std::abs(glm::dot(marker.rotation(), want)), 1.0f, 1e-5f);
  // Guards the row pitched by 15 and rolled by -25 degrees: copying the bus's whole rotation would
  // tip the marker's up vector.
  EXPECT_NEAR(marker.up().y, 1.0f, 1e-5f) << "never tilted";
}

INSTANTIATE_TEST_SUITE_P(
    Buses, TractorPointTest,
    ::testing::Values(MarkerCase{"on_the_ground", 0, {12.0f, 0.0f, 40.0f}, {0.0f, 30.0f, 0.0f}, {12.0f, 75.0f, 40.0f}, 30.0f},
                      MarkerCase{"up_a_hill", 0, {3.0f, 48.0f, -7.0f}, {0.0f, -120.0f, 0.0f}, {3.0f, 75.0f, -7.0f}, -120.0f},
                      MarkerCase{"above_the_marker_height", 1, {0.0f, 200.0f, 0.0f}, {0.0f, 90.0f, 0.0f}, {0.0f, 75.0f, 0.0f}, 90.0f},
                      MarkerCase{"below_the_ground", 1, {5.0f, -20.0f, 5.0f}, {0.0f, 0.0f, 0.0f}, {5.0f, 75.0f, 5.0f}, 0.0f},
                      MarkerCase{"pitched_and_rolled", 2, {1.0f, 2.0f, 3.0f}, {15.0f, 60.0f, -25.0f}, {1.0f, 75.0f, 3.0f}, 60.0f},
                      MarkerCase{"facing_back", 3, {-8.0f, 0.5f, 9.0f}, {0.0f, 180.0f, 0.0f}, {-8.0f, 75.0f, 9.0f}, 180.0f},
                      // A bus number with no bus leaves the marker where the scene put it.
                      MarkerCase{"no_such_bus", 7, {}, {}, {-5.0f, 0.0f, -5.0f}, 0.0f}),
    test::RowName{});

}  // namespace
}  // namespace cb
