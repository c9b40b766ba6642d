// The shipped mode-one levels have a toll plaza and a fuel stop from level 3 on, and the scene
// builds one at each of their places (the layout check keeps the places clear and straight).
#include "scenes/level_layout.h"
#include "scenes/mode_one_scene.h"

#include "level/gameplay.h"
#include "menu/main_menu.h"
#include "platform/engine.h"
#include "platform/scene.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace cb::scenes {
namespace {

TEST(RoadsidePlaces, EveryLevelFromThreeOnHasATollPlazaAndAFuelStopBuiltAtItsPlaces) {
  auto layouts = std::make_shared<const LevelLayouts>(
      load_level_layouts(std::filesystem::path(CITYBUS_SOURCE_DIR) / "data" / "levels" / "mode1.json"));
  Engine engine;
  register_mode_one_scene(engine, layouts);
  MainMenu::LevelNumber = 3;
  engine.load_scene(kModeOneScene);
  engine.frame(1.0 / 60);
  ASSERT_NE(Gameplay::Instance, nullptr);
  const auto& roots = Gameplay::Instance->Level;
  ASSERT_EQ(roots.size(), layouts->levels.size());
  for (std::size_t i = 0; i < roots.size(); ++i) {
    const LevelLayout& level = layouts->levels[i];
    SCOPED_TRACE("level " + std::to_string(level.number));
    if (level.number >= 3) {
      EXPECT_GE(level.toll_plazas.size(), 1u);
      EXPECT_GE(level.fuel_stops.size(), 1u);
    }
    std::size_t lanes = 0, stops = 0, fuel = 0;
    engine.active_scene()->for_each([&](GameObject& o) {
      for (const GameObject* p = &o; p; p = p->parent())
        if (p == roots[i]) {
          lanes += o.tag() == "TrafficTollLane";
          stops += o.tag() == "ToolStop";
          fuel += o.tag() == "FuelStop";
          break;
        }
    });
    EXPECT_EQ(lanes, level.toll_plazas.size());
    EXPECT_EQ(stops, level.toll_plazas.size());
    EXPECT_EQ(fuel, level.fuel_stops.size());
  }
}

}  // namespace
}  // namespace cb::scenes
