// Both modes' level scenes carry the living scenery: moving water on every water surface, turning
// ornaments, street lights, yards with a waiting car kept clear of buildings, and in mode one the
// bus's minimap marker.
#include "scenes/roadside_life.h"

#include "environment/living_ocean.h"
#include "environment/rotation.h"
#include "environment/scrollwater.h"
#include "level/gameplay.h"
#include "level/mode_two.h"
#include "menu/main_menu.h"
#include "passengers/light_script.h"
#include "passengers/off_road_traffic.h"
#include "passengers/tractor_point.h"
#include "platform/engine.h"
#include "platform/path_follower.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/route_display.h"
#include "platform/scene.h"
#include "scenes/level_looks.h"
#include "scenes/light_pools.h"
#include "scenes/mode_one_scene.h"
#include "scenes/mode_two_scene.h"
#include "scenes/mode_scene_fixture.h"
#include "support/named_rows.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace cb::scenes {
namespace {

// Walks the object tree of each built level and compares what it finds with the layout of that
// level. The fixture's roots[i] and layouts->levels[i] are read as the same level, so the two
// lists must agree in length and order. One pass per level counts components and gathers yard and
// building positions, and the expectations after it work on those totals. The two tests below need
// no fixture: one runs the mode-one scene before reading the minimap marker, the other checks a
// plain function of daylight.
class RoadsideLifeTest : public ModeSceneTest {
 protected:
  template <class T>
  static T* must_have(T* p) {
    EXPECT_NE(p, nullptr);
    return p;
  }
  // Every object under `root`.
  static void under(GameObject& root, const std::function<void(GameObject&)>& fn) {
    // The root is visited too, before its children, so components sitting on the level root are
    // counted as well.
    fn(root);
    for (const auto& c : root.children()) under(*c, fn);
  }
};

TEST_P(RoadsideLifeTest, EveryLevelHasItsMovingWaterLightsYardsAndOrnaments) {
  const ModeCase c = GetParam();
  // The loop indexes the layouts by the roots' index, so a mismatch has to stop the test here.
  ASSERT_EQ(roots.size(), layouts->levels.size());
  for (std::size_t i = 0; i < roots.size(); ++i) {
    const LevelLayout& level = layouts->levels[i];
    SCOPED_TRACE("level " + std::to_string(level.number));
    // The theme is looked up only in mode one; a mode-two level never counts as coast here.
    const bool coast = c.mode == LayoutMode::One && level_look(level.number).theme == Theme::Coast;
    int seas = 0, rivers = 0, still = 0, lights = 0, spinners = 0, yard_cars = 0;
    std::vector<glm::vec3> yards, buildings;
    // A failed ASSERT inside this lambda leaves only the lambda: the walk goes on with the next
    // object.
    under(*roots[i], [&](GameObject& o) {
      if (o.tag() == "water" && o.get<MeshRenderer>()) {
        seas += o.get<LivingOcean>() != nullptr;
        rivers += o.get<Scrollwater>() != nullptr;
        // Water with neither component is still; it is counted here so that one check after the
        // walk covers the whole level.
        still += !o.get<LivingOcean>() && !o.get<Scrollwater>();
      }
      if (o.get<Light_Script>()) {
        ++lights;
        const BoxCollider* volume = o.get<BoxCollider>();
        ASSERT_TRUE(volume && volume->trigger) << "a street light needs its volume";
        ASSERT_NE(o.child(0), nullptr);
        EXPECT_EQ(o.child(0)->name(), "Light");
        EXPECT_FALSE(o.child(0)->active_self()) << "dark until a vehicle comes";
      }
      if (o.get<Rotation>()) ++spinners;
      if (o.get<off_road_traffic>()) {
        ++yard_cars;
        EXPECT_EQ(o.tag(), "Car");
        const PathFollower* follower = o.get<PathFollower>();
        ASSERT_NE(follower, nullptr);
        EXPECT_TRUE(follower->loop);
        // Three children must exist before the second and third are read by index.
        ASSERT_GE(o.child_count(), 3u);
        EXPECT_EQ(o.child(1)->name(), "Driving");
        EXPECT_EQ(o.child(2)->name(), "Waiting");
        EXPECT_FALSE(o.child(2)->active_self());
      }
      if (o.name() == "Yard") yards.push_back(o.position());
      if (o.name() == "Building" || o.name() == "Tree" || o.name() == "Fence") buildings.push_back(o.position());
    });
    EXPECT_EQ(still, 0) << "every water surface moves";
    // Works both ways: a coast level with water needs a sea, and every other level must have none.
    EXPECT_EQ(seas > 0, coast && !level.water.empty());
    if (!coast) {
      // Each bridge adds two flowing surfaces to the level's own water: one water entry and two
      // bridges make 1 + 2 * 2 = 5.
      EXPECT_EQ(rivers, static_cast<int>(level.water.size() + 2 * level.bridges.size()));
    }
    EXPECT_GE(lights, 4);
    EXPECT_FALSE(yards.empty());
    EXPECT_EQ(yard_cars, static_cast<int>(yards.size()));
    // With three yards at least three objects must turn; where windmills are due, the strict check
    // below asks for a fourth.
    EXPECT_GE(spinners, yard_cars) << "each yard's workshop fan";
    if (c.mode == LayoutMode::Two || level_look(level.number).theme == Theme::Countryside) {
      EXPECT_GT(spinners, yard_cars) << "windmills";
    }
    // Nothing stands in a yard's forecourt (from the pavement 30 m back, 10 m either way).
    for (const glm::vec3& y : yards)
      for (const glm::vec3& b : buildings) {
        // Distance is taken on the ground between object positions, so height and the size of the
        // building play no part.
        const float d = glm::distance(glm::vec2(y.x, y.z), glm::vec2(b.x, b.z));
        EXPECT_GT(d, 9.0f) << "something at " << b.x << ", " << b.z << " in the yard at " << y.x << ", " << y.z;
      }
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, RoadsideLifeTest,
                         ::testing::Values(ModeCase{"mode_one", LayoutMode::One, "mode1.json"},
                                           ModeCase{"mode_two", LayoutMode::Two, "mode2.json"}),
                         test::RowName{});

TEST(RoadsideLife, ModeOnesMinimapMarkerStandsAboveTheSelectedBus) {
  auto layouts = std::make_shared<const LevelLayouts>(
      load_level_layouts(std::filesystem::path(CITYBUS_SOURCE_DIR) / "data" / "levels" / "mode1.json"));
  Engine engine;
  register_mode_one_scene(engine, layouts);
  // Chosen before the scene loads, and expected to match index 2 of the marker's Bus list. It is a
  // static, so the last line puts it back to 0 for later tests.
  MainMenu::carNumber = 2;
  engine.load_scene(kModeOneScene);
  engine.run_for(0.5, 60);
  GameObject* marker = engine.active_scene()->find("TractorPoint");
  ASSERT_NE(marker, nullptr);
  const TractorPoint* point = marker->get<TractorPoint>();
  ASSERT_NE(point, nullptr);
  // Bus[2] is read below, so the list's size is settled first.
  ASSERT_EQ(point->Bus.size(), 4u);
  const MapMarker* arrow = marker->get<MapMarker>();
  ASSERT_TRUE(arrow && arrow->pointer && arrow->shown());
  const GameObject& bus = *point->Bus[2];
  EXPECT_FLOAT_EQ(marker->position().x, bus.position().x);
  EXPECT_FLOAT_EQ(marker->position().z, bus.position().z);
  // The height is a fixed world height, not an offset added to the bus's own.
  EXPECT_FLOAT_EQ(marker->position().y, TractorPoint::kHeight);
  MainMenu::carNumber = 0;
}

TEST(LightPools, FaintInDaylightStrongInTheDark) {
  // Daylight outside 0 to 1 is held at the nearer end: 2 gives the day alpha and -1 the night
  // alpha. Halfway, 0.5 gives their mean.
  const struct {
    float daylight, alpha;
  } rows[] = {{1.0f, LightPools::kDayAlpha}, {0.0f, LightPools::kNightAlpha}, {2.0f, LightPools::kDayAlpha},
              {-1.0f, LightPools::kNightAlpha}, {0.5f, (LightPools::kDayAlpha + LightPools::kNightAlpha) / 2.0f}};
  for (const auto& r : rows) EXPECT_NEAR(LightPools::alpha_for(r.daylight), r.alpha, 1e-6f) << r.daylight;
}

}  // namespace
}  // namespace cb::scenes
