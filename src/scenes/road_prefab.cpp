/*
 * Turns a level's route into ground, road pieces, solid houses and the strips for the off-road
 * check. Positions start from the route, which is the centre of the bus's lane, and are shifted
 * sideways by the road plan's constants. Houses are tried at fixed distances on both sides, and
 * plot_free rejects those that would collide with other parts of the level. Wall materials come
 * from facade_material both for the houses and for the night list, so the two ask for the same
 * names.
 */
#include "scenes/road_prefab.h"

#include "platform/object.h"
#include "platform/physics.h"
#include "scenes/level_layout.h"
#include "scenes/level_looks.h"
#include "scenes/palette.h"
#include "scenes/road_plan.h"
#include "scenes/roadside_life.h"
#include "scenes/route_geometry.h"
#include "scenes/scenery_kit.h"
#include "scenes/scenery_plots.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace cb::scenes {

namespace {

constexpr float kGroundMargin = 400.0f;
constexpr float kBarrierHeight = 1.2f;
constexpr float kBarrierThickness = 1.0f;
constexpr float kBuildingPitch = 30.0f;  // m between building plots along the road
constexpr int kNightFacades = 30;        // wall materials in the night list; the kit's glass makes 33
constexpr float kClearOfBends = 35.0f;   // no plots this close to a route point
constexpr float kClearOfStop = 30.0f;
constexpr float kClearOfFinish = 50.0f;

// Whether a plot at distance `s` on `side` stays clear of everything the level puts there.
bool plot_free(const LevelLayout& level, const std::vector<float>& bends, float s, Side side) {
  // Both s and the bends are metres along the route, not positions in the world.
  if (near_any(s, bends, kClearOfBends)) return false;
  for (const auto& h : level.highways)
    if (within(s, h, 10.0f)) return false;  // open country along highways
  for (const auto& w : level.water)
    if (w.side == side && within(s, w.range, 20.0f)) return false;
  if (side == Side::Right) {
    if (std::abs(s - level.stop.distance) < kClearOfStop || s > level.length - kClearOfFinish) return false;
    // Yards are placed on the same grid as the houses, 20 m plus multiples of 30 m, so a tolerance
    // of 1 m picks out just the plot a yard has taken.
    if (near_any(s, yard_spots(level, LayoutMode::One), 1.0f)) return false;  // a yard's plot
    if (near_any(s, level.fuel_stops, 25.0f)) return false;
  } else {
    for (const auto& t : level.traffic)
      if (within(s, t.range, 15.0f)) return false;  // the traffic's back street
  }
  return true;
}

// A solid barrier round the ground's edge, drawn low and reaching high enough to stop any bus.
void add_edge(GameObject& ground, const glm::vec2& size, Palette& palette) {
  const auto paint = palette.get("edge barrier", {0.75f, 0.72f, 0.68f, 1.0f});
  struct Side {
    glm::vec3 centre;
    glm::vec3 size;
  };
  // The ground's size is two-dimensional: its y is the extent along the world's z.
  const float x = size.x / 2.0f, z = size.y / 2.0f;
  const Side sides[] = {{{x, 0.0f, 0.0f}, {kBarrierThickness, 0.0f, size.y}},
                        {{-x, 0.0f, 0.0f}, {kBarrierThickness, 0.0f, size.y}},
                        {{0.0f, 0.0f, z}, {size.x, 0.0f, kBarrierThickness}},
                        {{0.0f, 0.0f, -z}, {size.x, 0.0f, kBarrierThickness}}};
  for (const Side& side : sides) {
    GameObject& wall = ground.add_child("Edge Barrier");
    wall.set_local_position(side.centre);
    add_mesh(wall, Shape::Box, {side.size.x, kBarrierHeight, side.size.z}, {0.0f, kBarrierHeight / 2.0f, 0.0f}, paint);
    auto& solid = wall.add<BoxCollider>();
    solid.size = {side.size.x, 10.0f, side.size.z};
    solid.center = {0.0f, 5.0f, 0.0f};
  }
}

}  // namespace

std::vector<OffRoadWatch::Strip> road_strips(const LevelLayout& level) {
  std::vector<OffRoadWatch::Strip> strips;
  // Both reaches are positive distances from the lane centre, so the negative left kerb is
  // subtracted: 3.25 + 5.25 + 3 = 11.5 m to the left, against 1.75 + 3.25 + 3 = 8 m to the right.
  const float left = kPavementWidth - kLeftKerb + kVergeWidth;   // from the lane centre
  const float right = kRightKerb + kPavementWidth + kVergeWidth;
  for (std::size_t i = 0; i + 1 < level.route.size(); ++i)
    strips.push_back({level.route[i], level.route[i + 1], left, right, kRoadWidth / 2.0f});
  return strips;
}

void add_ground_and_road(GameObject& level_root, const LevelLayout& level, Palette& palette) {
  // The box round the route starts from its first point, so the route must not be empty.
  glm::vec3 lo = level.route.front(), hi = level.route.front();
  for (const glm::vec3& p : level.route) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  GameObject& ground = level_root.add_child("Ground");
  ground.set_position({(lo.x + hi.x) / 2.0f, 0.0f, (lo.z + hi.z) / 2.0f});
  const glm::vec2 size{hi.x - lo.x + 2.0f * kGroundMargin, hi.z - lo.z + 2.0f * kGroundMargin};
  // Each level's own ground colour, with the grass texture's soft mottling.
  const auto soil = palette.get("ground " + std::to_string(level.number), level_look(level.number).ground);
  soil->main_texture = "grass";
  // Lowered by 2 cm so that the asphalt, whose top lies 2 cm above zero, stays clearly above the
  // grass.
  add_mesh(ground, Shape::Plane, {size.x, 1.0f, size.y}, {0.0f, -0.02f, 0.0f}, soil);
  add_edge(ground, size, palette);

  const auto asphalt = palette.get("asphalt", {0.22f, 0.22f, 0.24f, 1.0f});
  const auto paint = palette.get("road paint", {0.95f, 0.95f, 0.9f, 1.0f});
  const auto pavement = palette.get("pavement", {0.62f, 0.60f, 0.57f, 1.0f});
  GameObject& road = level_root.add_child("Road");
  for (std::size_t i = 0; i + 1 < level.route.size(); ++i) {
    const glm::vec3 a = level.route[i], b = level.route[i + 1];
    // Neighbouring route points must differ, as a segment of zero length has no direction to
    // normalise.
    const glm::vec3 dir = glm::normalize(b - a);
    const float len = glm::length(b - a);
    GameObject& piece = road.add_child("Segment " + std::to_string(i));
    // The route follows the bus's lane, so the piece moves 1.75 m to the left to sit on the middle
    // of the road.
    piece.set_position((a + b) / 2.0f + right_of(dir) * kRoadCentre);
    piece.set_rotation(heading_rotation(heading_of(dir)));
    // Overlapping a little at each end closes the gaps at the bends.
    add_mesh(piece, Shape::Box, {kRoadWidth, 0.04f, len + kRoadWidth}, {0.0f, 0.0f, 0.0f}, asphalt);
    // Slightly thicker than the asphalt, so the centre line stands 2.5 mm proud of it and does not
    // flicker.
    add_mesh(piece, Shape::Box, {0.15f, 0.045f, len}, {0.0f, 0.0f, 0.0f}, paint);
    // Measured from the piece's centre, not the lane's: 3.375 + 1.75 = 5.125 m, which puts the
    // pavement's inner edge at 3.5 m, right on the kerb.
    const float side = kRightPavement - kRoadCentre;
    for (float s : {-side, side})
      add_mesh(piece, Shape::Box, {kPavementWidth, 0.15f, len}, {s, 0.075f, 0.0f}, pavement);
  }
}

std::shared_ptr<Material> facade_material(int level_number, int k, Palette& palette) {
  const LevelLook& look = level_look(level_number);
  // Colours repeat when k runs past the level's list: with three colours, k = 4 takes colour 1.
  const auto colour = static_cast<std::size_t>(k) % look.walls.size();
  // Brick walls take the brick texture through their name; plastered ones stay plain.
  const std::string name = (look.brick ? "brick wall " : "facade ") + std::to_string(level_number) + "." + std::to_string(k);
  const auto walls = palette.get(name, look.walls[colour]);
  walls->main_texture = look.brick ? "brick windows" : "windows";  // windows drawn into the wall
  return walls;
}

int facade_materials_per_level(std::size_t levels) {
  // Rounds up so that the levels together reach at least 30: four levels give 33 / 4 = 8 each.
  // Zero levels return 1 before the division.
  return levels == 0 ? 1 : std::max(1, (kNightFacades + static_cast<int>(levels) - 1) / static_cast<int>(levels));
}

std::vector<std::shared_ptr<Material>> night_window_materials(const std::vector<int>& level_numbers, Palette& palette) {
  std::vector<std::shared_ptr<Material>> night;
  const int per_level = facade_materials_per_level(level_numbers.size());
  // The cap cuts off the surplus from rounding up: with four levels at 8 each, the first three add
  // 24 and the last adds only 6.
  for (int number : level_numbers)
    for (int k = 0; k < per_level && static_cast<int>(night.size()) < kNightFacades; ++k)
      night.push_back(facade_material(number, k, palette));
  for (const auto& glass : kit_glass_materials(palette)) night.push_back(glass);
  return night;
}

void add_buildings(GameObject& level_root, const LevelLayout& level, Palette& palette, int wall_materials) {
  std::vector<float> bends;
  float along = 0.0f;
  // Only inner points count as bends; the first and last are the route's ends. Points at 0, 100
  // and 250 m give one bend, at 100.
  for (std::size_t i = 1; i + 1 < level.route.size(); ++i) {
    along += glm::length(level.route[i] - level.route[i - 1]);
    bends.push_back(along);
  }
  const LevelLook& look = level_look(level.number);
  // Seeded with the level number, so a level's buildings draw from the same sequence on each
  // build.
  Dice dice(static_cast<std::uint32_t>(level.number));
  GameObject& group = level_root.add_child("Buildings");
  for (Side side : {Side::Right, Side::Left}) {
    for (float s = 20.0f; s < level.length - 20.0f; s += kBuildingPitch) {
      // All the draws for a plot come before the check that may skip it. A blocked plot thus uses
      // up as many numbers as a built one, and changing what blocks it leaves the later houses as
      // they were.
      const float width = dice.between(14.0f, 24.0f), depth = dice.between(10.0f, 18.0f);
      const float height = dice.between(look.low, look.high);
      // The upper end stays just under the count, so truncation cannot give an index past the last
      // material: 3 materials draw up to 2.99, hence 0 to 2.
      const int wall = static_cast<int>(dice.between(0.0f, static_cast<float>(wall_materials) - 0.01f));
      const bool other = dice.between(0.0f, 1.0f) < 0.3f;
      if (!plot_free(level, bends, s, side)) continue;
      // Half the depth is added so that the near face, not the centre, meets the building line: a
      // house 10 m deep on the right is centred at 14 m with its face at 9 m.
      const float lateral = side == Side::Right ? kRightBuildings + depth / 2.0f : kLeftBuildings - depth / 2.0f;
      const RouteSpot spot = route_at(level.route, s);
      GameObject& house = group.add_child("Building");
      house.set_position(spot.position + right_of(spot.direction) * lateral);
      // Turned so that its front (local -x) faces the road on either side.
      house.set_rotation(heading_rotation(heading_of(spot.direction) + (side == Side::Right ? 0.0f : 180.0f)));
      // Depth comes first because local x points across the road and z along it.
      const glm::vec3 size{depth, height, width};
      const auto walls = facade_material(level.number, wall, palette);
      add_building_look(house, other ? look.other : look.style, size, walls, palette);
      auto& solid = house.add<BoxCollider>();
      solid.size = size;
      solid.center = {0.0f, height / 2.0f, 0.0f};
    }
  }
}

}  // namespace cb::scenes
