// What the driver is told of the way to the finish, played by the autoplay driver through the
// player's inputs on the fake clock: after boarding the objective line counts the distance to the
// finish down, the toll plaza is announced early enough to react at the road's speed, and so is
// the fuel stop after it.

#include "app/autoplay.h"
#include "app/level_run.h"
#include "level/gameplay.h"
#include "level/tool_plaza_controller.h"
#include "platform/engine.h"
#include "platform/object.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "scenes/level_layout.h"
#include "scenes/route_geometry.h"
#include "scenes/scene_registry.h"

#include <gtest/gtest.h>

#include <string>

namespace cb::app {
namespace {

// The metres in "Drive to the finish: 820 m" or "...: 1.2 km"; below 0 for any other line.
float finish_metres(const std::string& line) {
  static const std::string head = "Drive to the finish: ";
  // A search that may match at position 0 only, so this is a test for the prefix.
  if (line.rfind(head, 0) != 0) return -1.0f;
  // stof stops at the first character that is not part of the number, so "1.2 km" gives 1.2 and
  // becomes 1200, while "820 m" stays 820.
  const float value = std::stof(line.substr(head.size()));
  return line.ends_with(" km") ? value * 1000.0f : value;
}

// Null when the object is absent, hidden by itself or a parent, or has no Text. The pointer leads
// into the live component, so the test fetches it anew each frame and doesn't keep it.
const std::string* shown_text(Scene& scene, const char* name) {
  GameObject* o = scene.find(name);
  if (!o || !o->active_in_hierarchy()) return nullptr;
  const Text* t = o->get<Text>();
  return t ? &t->text : nullptr;
}

class RoadAhead : public ::testing::TestWithParam<int> {};

TEST_P(RoadAhead, TheFinishCountsDownAndTheTollAndFuelStopAreAnnouncedInTime) {
  const int level = GetParam();
  Engine engine;
  const scenes::SceneData data = scenes::register_scenes(engine, std::filesystem::path(CITYBUS_SOURCE_DIR) / "data");
  // Levels count from 1 and the list from 0.
  const scenes::LevelLayout& layout = data.mode_one->levels.at(static_cast<std::size_t>(level - 1));
  ASSERT_FALSE(layout.toll_plazas.empty());
  start_level_scene(engine, level, 0, 1);
  Autoplay driver(engine, layout, 0, nullptr);

  // Below zero means "not seen yet" for these distances and times.
  float first_distance = -1.0f, last_distance = -1.0f;
  int rises = 0, readings = 0;
  double announced_at = -1.0, held_at = -1.0, fuel_announced_at = -1.0;
  float announced_along = -1.0f, held_along = -1.0f;
  // Frames in the driver's time limit plus 30 seconds, at 60 a second, so a drive that never ends
  // still ends the test.
  const long cap = static_cast<long>((driver.time_limit + 30.0) * 60.0);
  for (long frame = 0; frame < cap; ++frame) {
    engine.frame(1.0 / 60.0);
    // The driver acts after the frame; when it is done the loop leaves before taking another
    // reading.
    if (!driver.after_frame()) break;
    Scene& scene = *engine.active_scene();
    GameObject* bus = Gameplay::Instance && !Gameplay::Instance->Bus.empty() ? Gameplay::Instance->Bus[0] : nullptr;
    const float along = bus ? scenes::locate_on_route(layout.route, bus->position()).distance : -1.0f;
    if (const std::string* line = shown_text(scene, "Objective")) {
      if (const float m = finish_metres(*line); m >= 0.0f) {
        if (first_distance < 0.0f) first_distance = m;
        // Small wavering is let through: 820 then 828 is no rise, 820 then 835 is one.
        if (last_distance >= 0.0f && m > last_distance + 10.0f) ++rises;
        last_distance = m;
        ++readings;
      }
    }
    const std::string* notice = shown_text(scene, "Notice");
    // Keeps the first sighting only, as the notice stays up over many frames.
    if (announced_at < 0.0 && notice && notice->rfind("Toll plaza in ", 0) == 0) {
      announced_at = engine.time().time;
      announced_along = along;
    }
    if (fuel_announced_at < 0.0 && notice && notice->rfind("Fuel stop in ", 0) == 0) fuel_announced_at = engine.time().time;
    GameObject* toll = ToolPlazaController::Instance ? ToolPlazaController::Instance->Toolpanel : nullptr;
    // The panel becoming visible marks the moment the bus is held.
    if (held_at < 0.0 && toll && toll->active_in_hierarchy()) {
      held_at = engine.time().time;
      held_along = along;
    }
  }
  EXPECT_TRUE(driver.completed()) << driver.summary();
  ASSERT_GT(readings, 100) << "the objective line gave the finish distance";
  EXPECT_GT(first_distance, last_distance + 200.0f) << "it counts down";
  EXPECT_LT(last_distance, 60.0f) << "to about nothing at the finish";
  EXPECT_EQ(rises, 0) << "it never goes up while the bus drives on";
  // These two must stop the test: with announced_at still at -1, a hold at 90 s would give a gap
  // of 91 s and pass the check below.
  ASSERT_GE(announced_at, 0.0) << "the toll plaza was announced";
  ASSERT_GE(held_at, 0.0) << "the bus was held at the toll";
  EXPECT_GE(held_at - announced_at, 4.0) << "seconds to react";
  EXPECT_GE(held_along - announced_along, 100.0f) << "metres to react";
  EXPECT_GE(fuel_announced_at, 0.0) << "the fuel stop was announced";
}

// A level listed here needs a toll plaza in its layout, or the check at the start of the test
// fails.
INSTANTIATE_TEST_SUITE_P(LevelsWithATollPlaza, RoadAhead, ::testing::Values(3, 5, 10),
                         [](const auto& row) { return "Level" + std::to_string(row.param); });

}  // namespace
}  // namespace cb::app
