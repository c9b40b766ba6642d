// The shipped mode-one levels keep room for their toll plazas and fuel stops: one of each from
// level 3 on, each on straight road over its whole length, clear of each other, the stop bay and
// the finish.
#include "scenes/bay_geometry.h"
#include "scenes/fuel_stop_prefab.h"
#include "scenes/level_layout.h"
#include "scenes/route_geometry.h"
#include "scenes/toll_plaza_prefab.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace cb::scenes {
namespace {

constexpr float kClear = 20.0f;  // m kept free around each facility

struct Extent {
  std::string what;
  float from;
  float to;
};

bool straight(const LevelLayout& level, float from, float to) {
  const RouteSpot a = route_at(level.route, from);
  const RouteSpot b = route_at(level.route, to);
  return a.segment == b.segment && from >= 0.0f && to <= level.length;
}

TEST(RoadsidePlaces, EveryLevelFromThreeOnHasRoomForItsTollPlazasAndFuelStops) {
  const LevelLayouts layouts =
      load_level_layouts(std::filesystem::path(CITYBUS_SOURCE_DIR) / "data" / "levels" / "mode1.json");
  for (const LevelLayout& level : layouts.levels) {
    SCOPED_TRACE("level " + std::to_string(level.number));
    if (level.number >= 3) {
      EXPECT_GE(level.toll_plazas.size(), 1u);
      EXPECT_GE(level.fuel_stops.size(), 1u);
    }
    std::vector<Extent> taken{{"bay", level.stop.distance - kBayLength / 2.0f, level.stop.distance + kBayLength / 2.0f},
                              {"finish", level.length, level.length}};
    for (const float at : level.toll_plazas) {
      const Extent e{"toll at " + std::to_string(at), at - kTollLaneBefore, at + kTollLaneAfter};
      EXPECT_TRUE(straight(level, e.from, e.to)) << e.what;
      taken.push_back(e);
    }
    for (const float at : level.fuel_stops) {
      const Extent e{"fuel at " + std::to_string(at), at - kFuelStopLength / 2.0f, at + kFuelStopLength / 2.0f};
      EXPECT_TRUE(straight(level, e.from, e.to)) << e.what;
      taken.push_back(e);
    }
    for (std::size_t i = 0; i < taken.size(); ++i)
      for (std::size_t j = i + 1; j < taken.size(); ++j)
        EXPECT_TRUE(taken[i].to + kClear <= taken[j].from || taken[j].to + kClear <= taken[i].from)
            << taken[i].what << " and " << taken[j].what;
  }
}

}  // namespace
}  // namespace cb::scenes
