#include "scenes/road_prefab.h"

#include "platform/object.h"
#include "platform/physics.h"
#include "scenes/level_layout.h"
#include "scenes/level_looks.h"
#include "scenes/level_signs.h"
#include "scenes/palette.h"
#include "scenes/river_crossing.h"
#include "scenes/road_plan.h"
#include "scenes/roadside_life.h"
#include "scenes/route_geometry.h"
#include "scenes/scenery_kit.h"
#include "scenes/scenery_plots.h"

#include <algorithm>
#include <cmath>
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
constexpr float kLayerStep = 0.002f;     // m between the strips of neighbouring segments
constexpr float kYardMouth = 6.0f;       // m of kerb a yard's mouth opens
constexpr float kClearOfSigns = 12.0f;   // no plot on the right this close to a roadside sign

// Whether a plot at distance `s` on `side` stays clear of everything the level puts there.
bool plot_free(const LevelLayout& level, const std::vector<float>& bends, float s, Side side) {
  if (near_any(s, bends, kClearOfBends)) return false;
  for (const auto& h : level.highways)
    if (within(s, h, 10.0f)) return false;  // open country along highways
  for (const auto& w : level.water)
    if (w.side == side && within(s, w.range, 20.0f)) return false;
  if (side == Side::Right) {
    if (std::abs(s - level.stop.distance) < kClearOfStop || s > level.length - kClearOfFinish) return false;
    if (near_any(s, yard_spots(level, LayoutMode::One), 1.0f)) return false;  // a yard's plot
    if (near_any(s, sign_spots(level), kClearOfSigns)) return false;
    if (near_any(s, level.fuel_stops, 25.0f)) return false;
  } else {
    for (const auto& t : level.traffic)
      if (within(s, t.range, 15.0f)) return false;  // the traffic's back street
  }
  return true;
}

// A segment of the route as its strips are laid: the turns at its two ends (degrees, positive
// to the right), whether an end is the route's, its length and where it starts along the route.
struct Joint {
  float turn_in, turn_out;
  bool first, last;
  float length, start;
};

// Stretches of kerb, by route distance, where a side street or a yard crosses the pavement.
struct KerbCuts {
  std::vector<RouteRange> left, right;
};

KerbCuts kerb_cuts(const LevelLayout& level, LayoutMode mode) {
  KerbCuts cuts;
  for (const TrafficLayout& t : level.traffic)
    for (float s : {t.range.from, t.range.to}) cuts.left.push_back({s - kBackStreetWidth / 2.0f, s + kBackStreetWidth / 2.0f});
  for (float s : yard_spots(level, mode)) cuts.right.push_back({s - kYardMouth / 2.0f, s + kYardMouth / 2.0f});
  return cuts;
}

// The signed turn of the route at each of its points; none at the ends.
std::vector<float> turns_at_points(const Polyline& route) {
  std::vector<float> turns(route.size(), 0.0f);
  for (std::size_t i = 1; i + 1 < route.size(); ++i) {
    float t = heading_of(route[i + 1] - route[i]) - heading_of(route[i] - route[i - 1]);
    if (t > 180.0f) t -= 360.0f;
    if (t < -180.0f) t += 360.0f;
    turns[i] = t;
  }
  return turns;
}

// A strip of the road lateral `lo` to `hi` from the lane centre along one segment, `height`
// thick with its middle at `y`. At a bend each strip runs on to where its own edges meet the next
// segment's (the mitre), on the outside of the bend as far as its outer edge needs and on the
// inside only to where its inner edge meets the next one's: the two strips then cover the corner
// between them without a gap and without reaching over the other's kerb. `cuts` leave the strip
// open; `ends` is how far it runs on past the route's own start and end.
void band(GameObject& piece, const Joint& j, float lo, float hi, float height, float y, const std::shared_ptr<Material>& m,
          const std::vector<RouteRange>& cuts, float ends) {
  const float t_in = std::tan(glm::radians(j.turn_in) / 2.0f), t_out = std::tan(glm::radians(j.turn_out) / 2.0f);
  const float from = j.first ? -ends : std::min(lo * t_in, hi * t_in);
  const float to = j.length + (j.last ? ends : std::max(-lo * t_out, -hi * t_out));
  std::vector<std::pair<float, float>> open{{from, to}};
  for (const RouteRange& c : cuts) {
    const float c0 = c.from - j.start, c1 = c.to - j.start;
    std::vector<std::pair<float, float>> next;
    for (const auto& [a, b] : open) {
      if (c1 <= a || c0 >= b) {
        next.emplace_back(a, b);
        continue;
      }
      if (c0 > a) next.emplace_back(a, c0);
      if (c1 < b) next.emplace_back(c1, b);
    }
    open = std::move(next);
  }
  for (const auto& [a, b] : open) {
    if (b - a < 0.05f) continue;
    add_mesh(piece, Shape::Box, {hi - lo, height, b - a}, {(lo + hi) / 2.0f - kRoadCentre, y, (a + b) / 2.0f - j.length / 2.0f}, m);
  }
}

// The level's grass: one plane, or, where a bridge's river lies below the ground, the plane less
// the river's hole, laid out in the frame of the first bridge.
void add_ground_surface(GameObject& ground, const glm::vec2& size, const std::vector<RiverCut>& rivers,
                        const std::shared_ptr<Material>& soil) {
  if (rivers.empty()) {
    add_mesh(ground, Shape::Plane, {size.x, 1.0f, size.y}, {0.0f, -0.02f, 0.0f}, soil);
    return;
  }
  const RiverCut& frame = rivers.front();
  GameObject& pieces = ground.add_child("Ground Pieces");
  pieces.set_position({frame.centre.x, 0.0f, frame.centre.z});
  pieces.set_rotation(heading_rotation(heading_of(frame.along)));
  // The ground's own rectangle, seen in the bridge's frame: what covers it there covers it.
  const glm::vec3 side = right_of(frame.along);
  GroundRect bounds{1e9f, -1e9f, 1e9f, -1e9f};
  for (float sx : {-0.5f, 0.5f})
    for (float sz : {-0.5f, 0.5f}) {
      const glm::vec3 corner = ground.position() + glm::vec3(sx * size.x, 0.0f, sz * size.y) - frame.centre;
      const float x = glm::dot(corner, side), z = glm::dot(corner, frame.along);
      bounds = {std::min(bounds.x0, x), std::max(bounds.x1, x), std::min(bounds.z0, z), std::max(bounds.z1, z)};
    }
  std::vector<GroundRect> holes;
  for (const RiverCut& r : rivers)
    if (r.sunk) holes.push_back(hole_in_frame(r, frame));
  for (const GroundRect& g : ground_around(bounds, holes))
    add_mesh(pieces, Shape::Plane, {g.x1 - g.x0, 1.0f, g.z1 - g.z0}, {(g.x0 + g.x1) / 2.0f, -0.02f, (g.z0 + g.z1) / 2.0f}, soil);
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

void add_ground_and_road(GameObject& level_root, const LevelLayout& level, Palette& palette, LayoutMode mode) {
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
  add_ground_surface(ground, size, river_cuts(level), soil);
  add_edge(ground, size, palette);

  const auto asphalt = palette.get("asphalt", {0.22f, 0.22f, 0.24f, 1.0f});
  const auto paint = palette.get("road paint", {0.95f, 0.95f, 0.9f, 1.0f});
  const auto pavement = palette.get("pavement", {0.62f, 0.60f, 0.57f, 1.0f});
  const std::vector<float> turns = turns_at_points(level.route);
  const KerbCuts cuts = kerb_cuts(level, mode);
  GameObject& road = level_root.add_child("Road");
  float start = 0.0f;
  for (std::size_t i = 0; i + 1 < level.route.size(); ++i) {
    const glm::vec3 a = level.route[i], b = level.route[i + 1];
    const glm::vec3 dir = glm::normalize(b - a);
    const float len = glm::length(b - a);
    GameObject& piece = road.add_child("Segment " + std::to_string(i));
    // Every other segment a few millimetres higher: where two meet at a bend the later one lies
    // on top instead of flickering through.
    const float layer = i % 2 == 1 ? kLayerStep : 0.0f;
    piece.set_position((a + b) / 2.0f + right_of(dir) * kRoadCentre + glm::vec3(0.0f, layer, 0.0f));
    piece.set_rotation(heading_rotation(heading_of(dir)));
    const Joint joint{turns[i], turns[i + 1], i == 0, i + 2 == level.route.size(), len, start};
    // The route's two ends run on a little (the finish into its forecourt); the bends are mitred.
    band(piece, joint, kLeftKerb, kRightKerb, 0.04f, 0.0f, asphalt, {}, kRoadWidth / 2.0f);
    band(piece, joint, kRoadCentre - 0.075f, kRoadCentre + 0.075f, 0.045f, 0.0f, paint, {}, 0.0f);
    band(piece, joint, kRightKerb, kRightKerb + kPavementWidth, 0.15f, 0.075f, pavement, cuts.right, 0.0f);
    band(piece, joint, kLeftKerb - kPavementWidth, kLeftKerb, 0.15f, 0.075f, pavement, cuts.left, 0.0f);
    start += len;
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
