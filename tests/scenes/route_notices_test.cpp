// What the driver is told of the road ahead: the finish distance on the objective line, the
// announcements' words and icons, the bends found in a route, and how far ahead each shows.

#include "scenes/route_notices.h"

#include "scenes/guidance.h"
#include "scenes/level_layout.h"

#include <gtest/gtest.h>

#include <cmath>

namespace cb::scenes {
namespace {

TEST(RouteNotices, TheFinishDistanceReadsInMetresThenKilometres) {
  const std::pair<float, const char*> cases[] = {{0.0f, "0 m"},     {4.0f, "0 m"},      {6.0f, "10 m"},
                                                 {824.0f, "820 m"}, {1000.0f, "1.0 km"}, {1249.0f, "1.2 km"},
                                                 {1251.0f, "1.3 km"}, {12040.0f, "12.0 km"}};
  for (const auto& [metres, text] : cases) {
    std::string out;
    distance_into(metres, out);
    EXPECT_EQ(out, text) << metres;
  }
  Guidance::Facts f;
  f.engine_on = true;
  f.finish_metres = 824.0f;
  EXPECT_EQ(Guidance::objective_for(f), "Drive to the finish: 820 m");
  f.bay_ahead = true;
  EXPECT_EQ(Guidance::objective_for(f), "Drive to the bus stop") << "before boarding the stop is the goal";
}

TEST(RouteNotices, EachMarkHasItsWordsAndIcon) {
  struct Case {
    RouteMark::Kind kind;
    float metres;
    const char* text;
    IconKind icon;
  };
  const Case cases[] = {{RouteMark::Kind::Toll, 296.0f, "Toll plaza in 300 m", IconKind::Toll},
                        {RouteMark::Kind::Fuel, 3.0f, "Fuel stop in 10 m", IconKind::FuelPump},
                        {RouteMark::Kind::BendLeft, 80.0f, "Sharp bend left", IconKind::BendLeft},
                        {RouteMark::Kind::BendRight, 80.0f, "Sharp bend right", IconKind::BendRight}};
  for (const Case& c : cases) {
    std::string out;
    announcement_into({c.kind, 0.0f}, c.metres, out);
    EXPECT_EQ(out, c.text);
    EXPECT_EQ(announcement_icon({c.kind, 0.0f}), c.icon) << c.text;
  }
}

TEST(RouteNotices, SharpCornersAreBendsOnTheirSideAndGentleOnesAreNot) {
  LevelLayout level;
  // North 100 m, a right angle to the east (right), 100 m, then a gentle 30-degree turn.
  level.route = {{0, 0, 0}, {0, 0, 100}, {100, 0, 100}, {200, 0, 157.7f}};
  level.toll_plazas = {150.0f};
  level.fuel_stops = {40.0f};
  const RoutePlan plan = route_plan(level);
  ASSERT_EQ(plan.marks.size(), 3u);
  EXPECT_EQ(plan.marks[0].kind, RouteMark::Kind::Fuel);
  EXPECT_EQ(plan.marks[1].kind, RouteMark::Kind::BendRight);
  EXPECT_FLOAT_EQ(plan.marks[1].at, 100.0f);
  EXPECT_EQ(plan.marks[2].kind, RouteMark::Kind::Toll);
  level.route = {{0, 0, 0}, {0, 0, 100}, {-100, 0, 100}};
  EXPECT_EQ(route_plan(level).marks[1].kind, RouteMark::Kind::BendLeft);
}

TEST(RouteNotices, ACornerWrittenAsACurveOfPointsIsOneBend) {
  // 100 m north, then a quarter circle of radius 40 m to the right in 15-degree steps.
  LevelLayout level;
  level.route = {{0, 0, 0}, {0, 0, 100}};
  for (int deg = 15; deg <= 90; deg += 15) {
    const float a = glm::radians(static_cast<float>(deg));
    level.route.push_back({40.0f - 40.0f * std::cos(a), 0.0f, 100.0f + 40.0f * std::sin(a)});
  }
  level.route.push_back({200, 0, 140});
  const RoutePlan plan = route_plan(level);
  ASSERT_EQ(plan.marks.size(), 1u);
  EXPECT_EQ(plan.marks[0].kind, RouteMark::Kind::BendRight);
  EXPECT_NEAR(plan.marks[0].at, 100.0f, 0.5f) << "announced from where it begins";
}

TEST(RouteNotices, AnnouncementsLeaveNineSecondsAtTheRoadsSpeed) {
  EXPECT_FLOAT_EQ(announce_distance(120.0f), 300.0f);
  EXPECT_FLOAT_EQ(announce_distance(45.0f), 120.0f) << "never under 120 m";
  EXPECT_FLOAT_EQ(Guidance::water_look_ahead(0.0f), Guidance::kWaterLookAhead);
  EXPECT_FLOAT_EQ(Guidance::water_look_ahead(90.0f), 100.0f) << "4 s at 25 m/s";
}

}  // namespace
}  // namespace cb::scenes
