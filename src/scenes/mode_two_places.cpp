#include "scenes/mode_two_places.h"

#include "environment/scrollwater.h"
#include "platform/object.h"
#include "platform/physics.h"
#include "scenes/ground_shadow.h"
#include "scenes/level_layout.h"
#include "scenes/palette.h"
#include "scenes/river_crossing.h"
#include "scenes/roadside_life.h"
#include "scenes/road_plan.h"
#include "scenes/road_prefab.h"
#include "scenes/route_geometry.h"
#include "scenes/scenery_kit.h"
#include "scenes/scenery_plots.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

namespace cb::scenes {

namespace {

constexpr float kGateDepth = 3.0f;      // m of road a scripted volume covers
constexpr float kTreePitch = 22.0f;     // m between tree plots along the road
constexpr float kCottagePitch = 240.0f; // m between cottages, on the right of the road
constexpr float kCottageOut = 24.0f;    // m from the road to a cottage's front
constexpr float kClearOfBends = 60.0f;  // no scenery this close to a curve or corner
constexpr float kFarmAhead = 70.0f;     // m along the route past the first animal volume
constexpr float kFarmBack = 55.0f;      // m left of the road

// Puts a child at `at` metres along the route, turned to the route's heading there. Local z then
// runs along the road and local x to the right, which the boxes below rely on for their length and
// width.
GameObject& placed(GameObject& parent, const std::string& name, const LevelLayout& level, float at, float lateral) {
  const RouteSpot spot = route_at(level.route, at);
  GameObject& o = parent.add_child(name);
  o.set_position(spot.position + right_of(spot.direction) * lateral);
  o.set_rotation(heading_rotation(heading_of(spot.direction)));
  return o;
}

// A trigger across both lanes at `at`: the bus cannot pass it without touching it.
GameObject& gate(GameObject& parent, const std::string& name, const char* tag, const LevelLayout& level, float at) {
  // The volume is centred on the road, not on the bus's lane, and reaches 3 m past each edge. Its
  // centre is raised by half its height, so it stands from the ground to 5 m.
  GameObject& o = placed(parent, name, level, at, kRoadCentre);
  o.set_tag(tag);
  auto& box = o.add<BoxCollider>();
  box.trigger = true;
  box.size = {kRoadWidth + 6.0f, 5.0f, kGateDepth};
  box.center = {0.0f, 2.5f, 0.0f};
  return o;
}

void add_road_block(GameObject& group, const LevelLayout& level, const RoadBlockLayout& block, Palette& palette) {
  gate(group, "Road Block Volume", "m2L1SC", level, block.at);
  const RouteSpot spot = route_at(level.route, block.at);
  // The old road runs on straight ahead to the barrier; the route turns off before it.
  const glm::vec3 from = spot.position;
  // The direction and length are taken on the ground plane only, so a height difference does not
  // tilt the old road. The barrier must stand some way from the block's spot, as a zero vector
  // cannot be normalised.
  const glm::vec3 to = block.barrier;
  const glm::vec3 dir = glm::normalize(glm::vec3(to.x - from.x, 0.0f, to.z - from.z));
  const float len = glm::length(glm::vec2(to.x - from.x, to.z - from.z));
  GameObject& old_road = group.add_child("Closed Road");
  // The box is centred halfway between junction and barrier, then shifted from the lane centre to
  // the road centre. The 5 mm drop keeps its top from sharing a plane with a surface laid at the
  // normal height, which would flicker where the two overlap.
  old_road.set_position((from + to) / 2.0f + right_of(dir) * kRoadCentre + glm::vec3(0.0f, -0.005f, 0.0f));
  old_road.set_rotation(heading_rotation(heading_of(dir)));
  // The extra 10 m is split between the ends: 5 m of overlap at the junction and 5 m of road
  // behind the barrier.
  add_mesh(old_road, Shape::Box, {kRoadWidth, 0.04f, len + 10.0f}, {0.0f, 0.0f, 0.0f},
           palette.get(Role::Asphalt));

  GameObject& barrier = group.add_child("Barrier");
  barrier.set_position(to + right_of(dir) * kRoadCentre);
  barrier.set_rotation(heading_rotation(heading_of(dir)));
  const auto red = palette.get(Role::Barrier);
  const auto white = palette.get(Role::SignWhite);
  for (int i = 0; i < 6; ++i) {
    // Six planks have five gaps between their centres, hence the division by 5 here and by 6 for
    // the width. On a road 8 m wide the centres fall at -5, -3, -1, 1, 3 and 5, with planks of
    // 1.67 m and 0.33 m of air between them. The lower row swaps the colours to give a checker
    // pattern.
    const float x = -kRoadWidth / 2.0f - 1.0f + static_cast<float>(i) * (kRoadWidth + 2.0f) / 5.0f;
    add_mesh(barrier, Shape::Box, {(kRoadWidth + 2.0f) / 6.0f, 0.35f, 0.2f}, {x, 1.0f, 0.0f}, i % 2 ? white : red);
    add_mesh(barrier, Shape::Box, {(kRoadWidth + 2.0f) / 6.0f, 0.35f, 0.2f}, {x, 0.55f, 0.0f}, i % 2 ? red : white);
  }
  for (float x : {-kRoadWidth / 2.0f - 1.2f, kRoadWidth / 2.0f + 1.2f})
    add_mesh(barrier, Shape::Box, {0.2f, 1.4f, 0.2f}, {x, 0.7f, 0.0f}, white);
  // "Road closed": a sign board over the barrier, and cones before it.
  add_mesh(barrier, Shape::Box, {4.0f, 1.4f, 0.15f}, {0.0f, 2.3f, 0.0f}, red);
  // This stripe is 2 cm deeper than the board, so it stands out 1 cm on both faces and does not
  // share a plane with the red.
  add_mesh(barrier, Shape::Box, {3.4f, 0.3f, 0.17f}, {0.0f, 2.3f, 0.0f}, white);
  const auto orange = palette.get(Role::Warning);
  for (int i = 0; i < 4; ++i)
    add_mesh(barrier, Shape::Cylinder, {0.4f, 0.8f, 0.4f}, {-3.0f + 2.0f * static_cast<float>(i), 0.4f, -4.0f}, orange);
  // One box stands for the whole barrier, and unlike the gates it is not marked as a trigger, so
  // that it can stop a bus.
  auto& solid = barrier.add<BoxCollider>();
  solid.size = {kRoadWidth + 3.0f, 2.0f, 0.6f};
  solid.center = {0.0f, 1.0f, 0.0f};
}

// A deck's railing along `length` metres at `x`: a concrete upstand and a steel rail, on posts
// `with_posts` (a far-off bridge does without). It is solid: a bus stays on the deck.
void add_railing(GameObject& bridge, float x, float length, bool with_posts, Palette& palette) {
  const auto stone = palette.get(Role::Concrete);
  const auto steel = palette.get("bridge rail", {0.32f, 0.46f, 0.56f, 1.0f});
  GameObject& rail = bridge.add_child("Railing");
  auto& solid = rail.add<BoxCollider>();
  solid.size = {0.4f, 1.2f, length};
  solid.center = {x, 0.6f, 0.0f};
  add_mesh(bridge, Shape::Box, {0.4f, 0.5f, length}, {x, 0.25f, 0.0f}, stone);
  for (float y : {0.78f, 1.12f}) add_mesh(bridge, Shape::Box, {0.08f, 0.08f, length}, {x, y, 0.0f}, steel);
  if (!with_posts) return;
  const int posts = static_cast<int>(length / 8.0f);
  for (int i = 0; i <= posts; ++i) {
    const float z = -length / 2.0f + length * static_cast<float>(i) / static_cast<float>(posts);
    add_mesh(bridge, Shape::Box, {0.1f, 0.66f, 0.1f}, {x, 0.83f, z}, steel);
  }
}

// A deck `left` to `right` across, `length` along, under a road already laid at ground height:
// its slab, railings on both edges and piers down into the water.
void add_deck(GameObject& bridge, float left, float right, float length, float thickness, bool with_posts,
              Palette& palette) {
  const auto stone = palette.get(Role::Concrete);
  const float width = right - left, mid = (left + right) / 2.0f;
  // Just under the road's strips, so they lie on it.
  add_mesh(bridge, Shape::Box, {width, thickness, length}, {mid, -0.03f - thickness / 2.0f, 0.0f}, stone);
  add_railing(bridge, left + 0.2f, length, with_posts, palette);
  add_railing(bridge, right - 0.2f, length, with_posts, palette);
  const float bottom = kRiverSurface - 0.5f, top = -0.03f - thickness;
  const int piers = std::max(1, static_cast<int>(length / 20.0f) - 1);
  for (int k = 1; k <= piers; ++k) {
    const float z = -length / 2.0f + length * static_cast<float>(k) / static_cast<float>(piers + 1);
    add_mesh(bridge, Shape::Box, {width - 1.0f, top - bottom, 1.4f}, {mid, (top + bottom) / 2.0f, z}, stone);
  }
}

void add_bridge(GameObject& group, const LevelLayout& level, const RouteRange& span, const RiverCut& cut, Palette& palette) {
  const float len = span.to - span.from;
  const float mid = (span.from + span.to) / 2.0f;
  GameObject& bridge = placed(group, "Bridge", level, mid, 0.0f);
  const auto water = palette.get(Role::Water);
  water->main_texture = "water";
  // The deck: the volume the stop controller calls being on the water.
  GameObject& deck = bridge.add_child("Deck");
  deck.set_tag("ON_WATER");
  deck.set_local_position({kRoadCentre, 0.0f, 0.0f});
  auto& on = deck.add<BoxCollider>();
  on.trigger = true;
  on.size = {kRoadWidth + 6.0f, 5.0f, len};
  on.center = {0.0f, 2.5f, 0.0f};
  // The river on both sides; driving off the deck into it fails the level.
  const float surface = cut.sunk ? kRiverSurface : 0.03f;
  const float river = 2.0f * cut.half_length;
  for (float sign : {-1.0f, 1.0f}) {
    const float edge = sign > 0.0f ? kRiverEdge : -kRiverEdge + kRoadCentre * 2.0f;
    const float centre = edge + sign * kRiverReach / 2.0f;
    GameObject& river_side = bridge.add_child(sign > 0.0f ? "River Right" : "River Left");
    river_side.set_tag("water");
    river_side.set_local_position({centre, 0.0f, 0.0f});
    auto& box = river_side.add<BoxCollider>();
    box.trigger = true;
    box.size = {kRiverReach, 4.0f, river};
    box.center = {0.0f, 2.0f, 0.0f};
    add_mesh(river_side, Shape::Box, {kRiverReach, 0.05f, river}, {0.0f, surface, 0.0f}, water);
    river_side.add<Scrollwater>().scrollSpeed = 0.25f;  // flowing under the bridge
  }
  if (!cut.sunk) return;
  // Under the deck and between it and the failing water the river shows too, below the road.
  const float inner = 2.0f * (kRiverEdge - kRoadCentre);
  add_mesh(bridge, Shape::Box, {inner, 0.05f, river}, {kRoadCentre, surface, 0.0f}, water);
  // The road's deck, over the pavements; then the banks the river cuts through the fields.
  add_deck(bridge, kLeftKerb - kPavementWidth - 0.4f, kRightKerb + kPavementWidth + 0.4f, len, 0.9f, true, palette);
  const auto bank = palette.get("river bank", {0.46f, 0.42f, 0.34f, 1.0f});
  const float depth = -0.03f - (kRiverSurface - 0.3f), y = (-0.03f + kRiverSurface - 0.3f) / 2.0f;
  const float across = cut.right - cut.left, centre = (cut.left + cut.right) / 2.0f;
  for (float z : {-cut.half_length - 0.5f, cut.half_length + 0.5f})
    add_mesh(bridge, Shape::Box, {across + 2.0f, depth, 1.0f}, {centre, y, z}, bank);
  for (float x : {cut.left - 0.5f, cut.right + 0.5f}) add_mesh(bridge, Shape::Box, {1.0f, depth, river}, {x, y, 0.0f}, bank);
  // A traffic loop's back street that runs over the river crosses on a bridge of its own.
  for (const TrafficLayout& t : level.traffic)
    if (t.range.from < mid - cut.half_length && t.range.to > mid + cut.half_length)
      add_deck(bridge, kBackStreet - kBackStreetWidth / 2.0f - 0.6f, kBackStreet + kBackStreetWidth / 2.0f + 0.6f, len, 0.7f,
               false, palette);
}

// Distances of the route's corners and curves: the scenery keeps away from them.
std::vector<float> bends_of(const LevelLayout& level) {
  // Walks the inner route points, adding up the distance so far. The end points have no second leg
  // to compare, and writing the test as i + 1 < size also copes with an empty route, where size -
  // 1 would wrap round.
  std::vector<float> bends;
  float along = 0.0f;
  for (std::size_t i = 1; i + 1 < level.route.size(); ++i) {
    along += glm::length(level.route[i] - level.route[i - 1]);
    const glm::vec3 a = level.route[i] - level.route[i - 1], b = level.route[i + 1] - level.route[i];
    // A turn of more than one degree between two legs counts as a bend. A curve made of many
    // points thus adds one entry per point, which keeps scenery away along its whole length.
    if (heading_gap(heading_of(a), heading_of(b)) > 1.0f) bends.push_back(along);
  }
  return bends;
}

// Tells whether scenery may stand at `s` metres on the given side. Bends, stops, bridges, fuel,
// tolls and road blocks rule out both sides, but roadside water only its own. Yards count only on
// the right and the traffic's back street only on the left, so a plot refused on one side can be
// free on the other.
bool plot_free(const LevelLayout& level, const std::vector<float>& bends, float s, bool right) {
  if (near_any(s, bends, kClearOfBends)) return false;
  // With the stop at 500 m, plots between 465 and 535 are refused, while those exactly on the two
  // limits pass. The route's first 15 m and last 40 m stay clear too.
  if (std::abs(s - level.stop.distance) < 35.0f || s > level.length - 40.0f || s < 15.0f) return false;
  if (near_any(s, level.fuel_stops, 40.0f) || near_any(s, level.toll_plazas, 45.0f)) return false;
  for (const auto& b : level.bridges)
    if (within(s, b, 25.0f)) return false;
  for (const auto& w : level.water)
    if ((w.side == Side::Right) == right && within(s, w.range, 25.0f)) return false;
  for (const auto& rb : level.road_blocks)
    if (std::abs(s - rb.at) < 40.0f) return false;
  if (right && near_any(s, yard_spots(level, LayoutMode::Two), 22.0f)) return false;
  if (!right)
    for (const auto& t : level.traffic)
      if (within(s, t.range, 15.0f)) return false;  // the traffic's back street
  return true;
}

// Snow lasts from the first snow volume to the end of the route. With a volume at 300 m, a tree at
// 299 is green and one at 300 is white.
bool snowy_at(const LevelLayout& level, float s) {
  return std::any_of(level.snow.begin(), level.snow.end(), [&](float at) { return s >= at; });
}

void add_tree(GameObject& parent, const glm::vec3& position, float height, bool snowy, Palette& palette) {
  GameObject& tree = parent.add_child("Tree");
  tree.set_position(position);
  add_ground_shadow(tree, glm::vec2(height * 0.5f), false, 0.45f);
  add_mesh(tree, Shape::Cylinder, {0.5f, height * 0.35f, 0.5f}, {0.0f, height * 0.175f, 0.0f},
           palette.get(Role::Trunk));
  add_mesh(tree, Shape::Sphere, {height * 0.45f, height * 0.7f, height * 0.45f}, {0.0f, height * 0.65f, 0.0f},
           snowy ? palette.get("snowy pine", {0.82f, 0.88f, 0.9f, 1.0f})
                 : palette.get(Role::Leaf));
}

void add_farm(GameObject& parent, const glm::vec3& position, float heading, Palette& palette) {
  GameObject& farm = parent.add_child("Farm");
  farm.set_position(position);
  farm.set_rotation(heading_rotation(heading));
  add_mesh(farm, Shape::Box, {12.0f, 7.0f, 18.0f}, {0.0f, 3.5f, 0.0f}, palette.get("barn", {0.62f, 0.16f, 0.12f, 1.0f}));
  // The roof is 1 m larger than the walls each way, a 0.5 m overhang, and sinks 0.1 m into their 7
  // m top so that no seam shows.
  add_mesh(farm, Shape::Box, {13.0f, 0.6f, 19.0f}, {0.0f, 7.2f, 0.0f}, palette.get("barn roof", {0.3f, 0.3f, 0.32f, 1.0f}));
  const auto fence = palette.get(Role::Wood);
  add_mesh(farm, Shape::Box, {0.2f, 1.0f, 60.0f}, {-25.0f, 0.5f, 0.0f}, fence);
  add_mesh(farm, Shape::Box, {0.2f, 1.0f, 60.0f}, {25.0f, 0.5f, 0.0f}, fence);
  // Cows grazing in the paddock.
  Dice dice(17u);
  for (int i = 0; i < 6; ++i) {
    GameObject& cow = farm.add_child("Cow");
    // The range keeps the herd behind the barn, which takes up z from -9 to 9, and at least 5 m
    // inside the fences at -25 and 25.
    cow.set_local_position({dice.between(-20.0f, 20.0f), 0.0f, dice.between(-25.0f, -12.0f)});
    cow.set_local_rotation(heading_rotation(dice.between(0.0f, 360.0f)));
    const auto hide = i % 2 ? palette.get("cow white", {0.92f, 0.9f, 0.86f, 1.0f})
                            : palette.get("cow brown", {0.45f, 0.3f, 0.2f, 1.0f});
    add_mesh(cow, Shape::Box, {0.9f, 0.9f, 1.9f}, {0.0f, 1.0f, 0.0f}, hide);
    add_mesh(cow, Shape::Box, {0.5f, 0.5f, 0.6f}, {0.0f, 1.3f, 1.15f}, hide);
    for (float x : {-0.3f, 0.3f})
      for (float z : {-0.7f, 0.7f}) add_mesh(cow, Shape::Box, {0.15f, 0.6f, 0.15f}, {x, 0.3f, z}, hide);
  }
}

}  // namespace

// A level without animal sounds still gets a spot, measured from the start of the route, so a
// caller need not check first. With the first volume at 400 m the spot is 55 m left of the route
// at 470 m, or at the route's end if that comes sooner.
glm::vec3 farm_spot(const LevelLayout& level) {
  const float at = level.animal_sounds.empty() ? 0.0f : level.animal_sounds.front();
  const RouteSpot spot = route_at(level.route, std::min(at + kFarmAhead, level.length));
  return spot.position + right_of(spot.direction) * -kFarmBack;
}

void add_mode_two_places(GameObject& level_root, const LevelLayout& level, Palette& palette) {
  GameObject& group = level_root.add_child("Scripted Places");
  for (const RoadBlockLayout& block : level.road_blocks) add_road_block(group, level, block, palette);
  for (float at : level.camera_flights) gate(group, "Flight Volume", "m2L2SC", level, at);
  for (float at : level.animal_sounds) gate(group, "Animal Sound Volume", "animals_sound", level, at);
  for (float at : level.snow) gate(group, "Snow Volume", "start_snow", level, at);
  const std::vector<RiverCut> rivers = river_cuts(level);
  for (std::size_t i = 0; i < level.bridges.size(); ++i) add_bridge(group, level, level.bridges[i], rivers[i], palette);
}

// Places cottages, trees, hills and the farm in that order. `wall_materials` must be at least 1,
// because it is the divisor that makes the cottages take their facades in turn.
void add_country_scenery(GameObject& level_root, const LevelLayout& level, Palette& palette, int wall_materials) {
  GameObject& group = level_root.add_child("Country");
  const std::vector<float> bends = bends_of(level);
  // Cottages along the road, their windows painted into their walls: at night they glow.
  int cottage = 0;
  // Candidates lie at 120 m, 360 m, 600 m and so on. A refused plot is skipped and not moved, so
  // gaps can be longer than the pitch.
  for (float s = kCottagePitch / 2.0f; s < level.length - 40.0f; s += kCottagePitch) {
    if (!plot_free(level, bends, s, true)) continue;
    const glm::vec3 size{12.0f, 6.0f, 16.0f};
    const RouteSpot spot = route_at(level.route, s);
    GameObject& house = group.add_child("Cottage");
    // The offset is to the house's centre: 24 m to its front plus half its 12 m width makes 30 m.
    house.set_position(spot.position + right_of(spot.direction) * (kCottageOut + size.x / 2.0f));
    house.set_rotation(heading_rotation(heading_of(spot.direction)));
    // The counter moves on only when a cottage is built, so skipped plots do not break the turn.
    // With two materials the cottages take 0, 1, 0, 1.
    add_building_look(house, BuildingStyle::House, size, facade_material(level.number, cottage++ % wall_materials, palette),
                      palette);
  }
  // Seeding with the level number gives each level its own layout, repeated exactly at every
  // build.
  Dice dice(static_cast<std::uint32_t>(level.number) * 31u);
  for (bool right : {true, false}) {
    for (float s = 20.0f; s < level.length - 20.0f; s += kTreePitch) {
      const float lateral = right ? dice.between(12.0f, 40.0f) : -dice.between(16.0f, 45.0f);
      const float height = dice.between(6.0f, 13.0f);
      // All three values are drawn before the plot is tested, so each plot uses up the same number
      // of rolls. Moving a stop then adds or removes trees near it without reshuffling those
      // further on. About a quarter of the plots are left empty by chance.
      const bool keep = dice.between(0.0f, 1.0f) < 0.75f;
      if (!keep || !plot_free(level, bends, s, right)) continue;
      const RouteSpot spot = route_at(level.route, s);
      add_tree(group, spot.position + right_of(spot.direction) * lateral, height, snowy_at(level, s), palette);
    }
  }
  // Hills on the horizon, greener or whiter with the season of the level.
  const auto hill = level.snow.empty() ? palette.get("hill", {0.28f, 0.45f, 0.24f, 1.0f})
                                       : palette.get("snowy hill", {0.86f, 0.9f, 0.93f, 1.0f});
  for (float s = 80.0f; s < level.length; s += 160.0f) {
    const RouteSpot spot = route_at(level.route, s);
    for (float side : {-1.0f, 1.0f}) {
      const float size = dice.between(70.0f, 140.0f);
      GameObject& h = group.add_child("Hill");
      h.set_position(spot.position + right_of(spot.direction) * (side * dice.between(330.0f, 420.0f)));
      // The sphere is flattened and its centre sunk below the ground, so only a low dome shows. A
      // size of 100 gives a hill 160 m wide at its middle and 20 m high above the ground.
      add_mesh(h, Shape::Sphere, {size * 1.6f, size * 0.6f, size * 1.6f}, {0.0f, -size * 0.1f, 0.0f}, hill);
    }
  }
  // The farm of the animal sounds.
  if (!level.animal_sounds.empty()) {
    // This distance must match the one in farm_spot, or the farm would be turned to the heading of
    // another part of the route.
    const RouteSpot spot = route_at(level.route, std::min(level.animal_sounds.front() + kFarmAhead, level.length));
    add_farm(group, farm_spot(level), heading_of(spot.direction), palette);
  }
}

}  // namespace cb::scenes
