// Both level scenes on their shipped layouts carry the weather: the sun light, five skies with
// their fog and light colours and places, 33 night materials that are the buildings' windows, the
// rain and snow on the driving camera, the pick at the level start and the panel in the HUD.

#include "environment/game_scene.h"
#include "environment/weather_change.h"
#include "environment/weather_preset.h"
#include "level/level_controller.h"
#include "menu/main_menu.h"
#include "platform/engine.h"
#include "platform/object.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "scenes/level_layout.h"
#include "scenes/mode_one_scene.h"
#include "scenes/mode_two_scene.h"
#include "scenes/scene_registry.h"
#include "support/named_rows.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

namespace cb::scenes {
namespace {

// Runs both level scenes through one parameterised fixture, so each check on the weather panel and
// the weather pick holds in either mode. SetUp loads the shipped layout, registers the menu and
// the row's level scene, fixes the random source to rain and steps one frame. The tests then read
// the result through static instances and objects looked up by name. A separate test at the end
// walks the first level's buildings and matches their wall materials to the night list.
struct ModeRow {
  const char* name;
  int scene;
  const char* layouts;
  LayoutMode mode;
  const char* camera_effect;  ///< the driving camera's first child
};
CITYBUS_ROWS_PRINT_AS_NAME(ModeRow)

class LevelWeather : public testing::TestWithParam<ModeRow> {
 protected:
  Engine engine;

  void SetUp() override {
    const ModeRow& row = GetParam();
    // Held through a shared pointer to const, since the registered scene builder receives it here
    // and runs later, at load_scene.
    auto layouts = std::make_shared<const LevelLayouts>(
        load_level_layouts(std::filesystem::path(CITYBUS_SOURCE_DIR) / "data" / "levels" / row.layouts, row.mode));
    engine.register_scene(LevelController::kMenuScene, "MainMenu", [](Scene& s) { s.create("MenuRoot"); });
    if (row.mode == LayoutMode::One) register_mode_one_scene(engine, layouts);
    else register_mode_two_scene(engine, layouts);
    // Both level numbers are set, so the same line serves either mode and level 1 is the one
    // loaded.
    MainMenu::LevelNumber = MainMenu::LevelNumberM2 = 1;
    // The pick is made as the level starts, so the source must be replaced before load_scene;
    // whatever range it is asked for, it answers rain.
    GameScene::random_source = [](int, int) { return weather::kRain; };
    engine.load_scene(row.scene);
    // One frame lets the scene's start-up code run before a test looks at it.
    engine.frame(1.0 / 60.0);
  }
  GameObject& find(std::string_view name) {
    GameObject* o = engine.active_scene()->find(name);
    EXPECT_NE(o, nullptr) << name;
    return *o;
  }
  Weather_change& panel() { return *Weather_change::Instance; }
  bool click(std::string_view name) { return find(name).get<Button>()->click(); }
};

TEST_P(LevelWeather, HoldsEveryListTheWeatherNeeds) {
  ASSERT_NE(Weather_change::Instance, nullptr);
  Weather_change& w = panel();
  ASSERT_NE(w.lt, nullptr);
  EXPECT_NE(w.lt->get<Light>(), nullptr);
  EXPECT_EQ(w.skyboxes.size(), 5u);
  EXPECT_EQ(w.fogColor.size(), 5u);
  EXPECT_EQ(w.ltColor.size(), 5u);
  EXPECT_EQ(w.position_lt.size(), 5u);
  EXPECT_EQ(w.season.size(), 5u);
  ASSERT_EQ(w.night.size(), 33u);
  // Comparing addresses proves 33 separate materials; a material entered twice would keep the size
  // at 33 but shrink this set.
  std::set<const Material*> distinct;
  for (const auto& m : w.night) distinct.insert(m.get());
  EXPECT_EQ(distinct.size(), 33u);
  EXPECT_EQ(distinct.count(nullptr), 0u);
  // The panel switches the mark through child(0), so Mark has to stay the first child of each
  // season button.
  for (GameObject* b : w.season) EXPECT_EQ(b->child(0)->name(), "Mark");
  // The pick shares the panel's light, effects and lists.
  GameScene& pick = *find("GameScene").get<GameScene>();
  EXPECT_EQ(pick.lt, w.lt);
  EXPECT_EQ(pick.Rain, w.Rain);
  EXPECT_EQ(pick.snow, w.snow);
  EXPECT_EQ(pick.skyboxes, w.skyboxes);
}

// Child order matters here: the row names Rain as first child for mode one and Snow for mode two,
// while the panel must reach both in either mode.
TEST_P(LevelWeather, TheEffectsAreTheDrivingCamerasAndTheModesOwnComesFirst) {
  GameObject& camera = find("Driving Camera");
  EXPECT_EQ(camera.child(0)->name(), GetParam().camera_effect);
  EXPECT_EQ(panel().Rain, camera.find("Rain"));
  EXPECT_EQ(panel().snow, camera.find("Snow"));
}

TEST_P(LevelWeather, TheLevelStartsWithThePickedWeather) {
  // The forced pick must arrive in three places: the stored index, the active effect and the
  // rendered skybox.
  EXPECT_EQ(find("GameScene").get<GameScene>()->RamndomRange, weather::kRain);
  EXPECT_TRUE(panel().Rain->active_self());
  EXPECT_FALSE(panel().snow->active_self());
  EXPECT_EQ(engine.render().skybox, panel().skyboxes[weather::kRain]);
}

TEST_P(LevelWeather, ThePanelOpensFromTheHudInTheCabinPanelsPlaceAndSwitchesPresets) {
  GameObject& cabin = find("CabinPanel");
  // The cabin panel is opened by hand first, so that the weather bar has something to close.
  cabin.set_active(true);
  ASSERT_TRUE(click("WeatherToggle"));
  EXPECT_TRUE(find("Weather_bar").active_self());
  EXPECT_FALSE(cabin.active_self());
  ASSERT_TRUE(click("snow_Weather"));
  EXPECT_TRUE(panel().snow->active_self());
  EXPECT_FALSE(panel().Rain->active_self());
  // The mark is hidden on the chosen preset and visible on the others, so choosing snow turns its
  // own off and leaves sunny's on.
  EXPECT_FALSE(find("snow_Weather").child(0)->active_self());
  EXPECT_TRUE(find("sunny_Weather").child(0)->active_self());
  // Night turns emission on for all 33 materials, which gives the sunny click below a known state
  // to undo.
  ASSERT_TRUE(click("night_coludy_Weather"));
  for (const auto& m : panel().night) EXPECT_TRUE(m->keywords.count("_EMISSION"));
  ASSERT_TRUE(click("sunny_Weather"));  // the sun leaves the glow of the tower glass alone
  EXPECT_FALSE(panel().night[0]->keywords.count("_EMISSION"));
  // Index 32 is the last of the 33 entries and keeps its emission, while index 0 loses it;
  // reordering the list would break this.
  EXPECT_TRUE(panel().night[32]->keywords.count("_EMISSION"));
  // The cabin button folds the bar away as it opens its panel.
  ASSERT_TRUE(click("Cabin"));
  EXPECT_TRUE(cabin.active_self());
  EXPECT_FALSE(find("Weather_bar").active_self());
  EXPECT_EQ(panel().Panel_Open, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, LevelWeather,
    testing::Values(ModeRow{"mode_one", kModeOneScene, "mode1.json", LayoutMode::One, "Rain"},
                    ModeRow{"mode_two", kModeTwoScene, "mode2.json", LayoutMode::Two, "Snow"}),
    test::RowName());

TEST(LevelWeatherNight, ModeOnesNightMaterialsAreItsBuildingsWalls) {
  Engine engine;
  auto layouts = std::make_shared<const LevelLayouts>(
      load_level_layouts(std::filesystem::path(CITYBUS_SOURCE_DIR) / "data" / "levels" / "mode1.json"));
  register_mode_one_scene(engine, layouts);
  MainMenu::LevelNumber = 1;
  engine.load_scene(kModeOneScene);
  engine.frame(1.0 / 60.0);
  const auto& night = Weather_change::Instance->night;
  // Every wall of level 1's buildings is one of the night materials.
  GameObject* buildings = engine.active_scene()->find("Level 1")->find("Buildings");
  ASSERT_NE(buildings, nullptr);
  int walls = 0;
  // Only mesh renderers whose material has a main texture count as walls; other components and
  // untextured meshes are skipped.
  for (std::size_t i = 0; i < buildings->child_count(); ++i)
    for (const auto& c : buildings->child(i)->components())
      if (auto* mesh = dynamic_cast<MeshRenderer*>(c.get()); mesh && !mesh->shared_material->main_texture.empty()) {
        // The search compares pointers, so a copy of a night material with the same look would
        // fail: the panel can only light the very instance the wall uses.
        EXPECT_NE(std::find(night.begin(), night.end(), mesh->shared_material), night.end()) << mesh->shared_material->name;
        ++walls;
      }
  // Without this the test would pass on buildings that yielded no walls at all.
  EXPECT_GT(walls, 0);
}

}  // namespace
}  // namespace cb::scenes
