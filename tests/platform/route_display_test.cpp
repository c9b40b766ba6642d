/*
 * Builds a scene with a minimap, four buses and a route, then checks which bus the minimap follows
 * and when the route counts as shown. The chosen index lives in the static
 * Minimap::selected_target and is read when the minimap starts, so a test must set it before
 * calling build().
 */
#include "support/engine_fixture.h"

#include "platform/route_display.h"

using cb::Minimap;
using cb::RouteDisplay;

namespace {

class MinimapTest : public cb::test::EngineTest {
 protected:
  // The static index outlives the engine of each test, so a leftover value would pick the target
  // in the next one.
  void TearDown() override { Minimap::selected_target = 0; }
  void build() {
    load([this](cb::Scene& s) {
      auto& map = s.create("Map");
      minimap = &map.add_child("MapCamera").add<Minimap>();
      for (int i = 0; i < 4; ++i) {
        auto& bus = s.create("Bus" + std::to_string(i));
        bus.set_position({10.0f * i, 0.0f, 0.0f});
        minimap->targets.push_back(&bus);
      }
      route = &s.create("Route").add<RouteDisplay>();
    });
  }
  Minimap* minimap = nullptr;
  RouteDisplay* route = nullptr;
};

TEST_F(MinimapTest, TakesTheSelectedTargetAtStartAndFollowsIt) {
  Minimap::selected_target = 2;
  build();
  ASSERT_EQ(minimap->target(), minimap->targets[2]);
  Minimap::selected_target = 1;  // later choices do not move a started minimap
  minimap->targets[2]->set_position({5.0f, 0.0f, 7.0f});
  engine.frame(1.0 / 60);
  EXPECT_EQ(minimap->target(), minimap->targets[2]);
  EXPECT_EQ(minimap->object().position(), glm::vec3(5.0f, minimap->height, 7.0f));
}

TEST_F(MinimapTest, OutOfRangeSelectionFollowsNothing) {
  // Four buses have the indices 0 to 3, so 4 is the first value past the end.
  Minimap::selected_target = 4;
  build();
  EXPECT_EQ(minimap->target(), nullptr);
  engine.frame(1.0 / 60);
}

TEST_F(MinimapTest, RouteIsShownWhileEnabledOnAnActiveObject) {
  build();
  EXPECT_TRUE(route->shown());
  route->set_enabled(false);
  EXPECT_FALSE(route->shown());
  route->set_enabled(true);
  route->object().set_active(false);
  EXPECT_FALSE(route->shown());
}

}  // namespace
