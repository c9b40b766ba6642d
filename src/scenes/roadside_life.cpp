#include "scenes/roadside_life.h"

#include "environment/rotation.h"
#include "passengers/off_road_traffic.h"
#include "passengers/tractor_point.h"
#include "platform/object.h"
#include "platform/path_follower.h"
#include "platform/physics.h"
#include "platform/route_display.h"
#include "platform/scene.h"
#include "scenes/car_model.h"
#include "scenes/level_looks.h"
#include "scenes/level_signs.h"
#include "scenes/light_pools.h"
#include "scenes/palette.h"
#include "scenes/road_plan.h"
#include "scenes/route_geometry.h"
#include "scenes/scenery_kit.h"
#include "scenes/scenery_plots.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace cb::scenes {

namespace {

constexpr float kPlotPitch = 30.0f;  // the building plots' pitch: a yard takes one plot's place
constexpr float kYardNear = 5.0f;    // m right of the lane centre: the back of the pavement
constexpr float kYardFar = 34.0f;
constexpr float kYardLength = 20.0f;  // along the road
constexpr float kYardCarSpeed = 4.0f;  // m/s
constexpr glm::vec3 kCarSize{1.8f, 1.5f, 4.3f};
// The car's volume, round it: it stands while the bus passes within about 18 m of it, from before
// the bus reaches the yard's mouth until it is past.
constexpr glm::vec3 kWaitVolume{36.0f, 3.0f, 36.0f};

// A child of `parent` at distance `s` along the route, `lateral` metres right of the lane, in the
// frame of the road: z along it, x away from it on the right (towards it on the left when
// `face_road` turns a left-hand object round).
GameObject& placed(GameObject& parent, const std::string& name, const LevelLayout& level, float s, float lateral,
                   bool turn_round = false) {
  const RouteSpot spot = route_at(level.route, s);
  GameObject& o = parent.add_child(name);
  o.set_position(spot.position + right_of(spot.direction) * lateral);
  o.set_rotation(heading_rotation(heading_of(spot.direction) + (turn_round ? 180.0f : 0.0f)));
  return o;
}

std::vector<float> corners_of(const LevelLayout& level) {
  std::vector<float> out;
  float along = 0.0f;
  for (std::size_t i = 1; i + 1 < level.route.size(); ++i) {
    along += glm::length(level.route[i] - level.route[i - 1]);
    out.push_back(along);
  }
  return out;
}

// Whether the right-hand side of the road at `s` has room for a yard.
bool yard_fits(const LevelLayout& level, const std::vector<float>& corners, float s) {
  if (s < 60.0f || s > level.length - 70.0f) return false;
  if (near_any(s, corners, 40.0f) || std::abs(s - level.stop.distance) < 45.0f) return false;
  if (near_any(s, level.toll_plazas, 50.0f) || near_any(s, level.fuel_stops, 45.0f)) return false;
  for (const auto& h : level.highways)
    if (within(s, h, 20.0f)) return false;
  for (const auto& w : level.water)
    if (w.side == Side::Right && within(s, w.range, 30.0f)) return false;
  for (const auto& b : level.bridges)
    if (within(s, b, 60.0f)) return false;
  for (const auto& r : level.road_blocks)
    if (std::abs(s - r.at) < 60.0f) return false;
  if (near_any(s, sign_spots(level), kYardLength)) return false;  // a roadside sign's place
  return true;
}

GameObject& blade(GameObject& hub, int k, int count, const glm::vec3& size, const glm::vec3& offset,
                  const std::shared_ptr<Material>& material) {
  GameObject& b = hub.add_child("Blade " + std::to_string(k + 1));
  b.set_local_rotation(glm::angleAxis(glm::radians(360.0f * static_cast<float>(k) / static_cast<float>(count)),
                                      glm::vec3(1.0f, 0.0f, 0.0f)));
  add_mesh(b, Shape::Box, size, offset, material);
  return b;
}

// A wall fan facing the road (local -x), turning fast about its own axis.
void add_fan(GameObject& parent, const glm::vec3& at, Palette& palette) {
  GameObject& fan = parent.add_child("Fan");
  fan.set_local_position(at);
  add_mesh(fan, Shape::Cylinder, {0.1f, 1.6f, 1.6f}, {0.05f, 0.0f, 0.0f}, palette.get("fan housing", {0.2f, 0.22f, 0.24f, 1.0f}));
  GameObject& rotor = fan.add_child("Rotor");
  rotor.set_local_position({-0.05f, 0.0f, 0.0f});
  auto& spin = rotor.add<Rotation>();
  spin.x = true;
  spin.speed = 240.0f;
  const auto steel = palette.get(Role::Chrome);
  for (int k = 0; k < 3; ++k) blade(rotor, k, 3, {0.04f, 0.65f, 0.28f}, {0.0f, 0.35f, 0.0f}, steel);
  add_mesh(rotor, Shape::Sphere, {0.14f, 0.22f, 0.22f}, {0.0f, 0.0f, 0.0f}, steel);
}

// A workshop at the back of a yard: its front (local -x) towards the road, a fan in it.
void add_workshop(GameObject& yard, float lateral, Palette& palette) {
  GameObject& shop = yard.add_child("Workshop");
  shop.set_local_position({lateral, 0.0f, 0.0f});
  const glm::vec3 size{7.0f, 5.0f, 14.0f};
  add_mesh(shop, Shape::Box, size, {0.0f, size.y / 2.0f, 0.0f}, palette.get("workshop wall", {0.72f, 0.74f, 0.7f, 1.0f}));
  add_mesh(shop, Shape::Box, {size.x + 0.6f, 0.3f, size.z + 0.6f}, {0.0f, size.y + 0.15f, 0.0f}, palette.get(Role::Metal));
  add_mesh(shop, Shape::Box, {0.1f, 3.4f, 5.0f}, {-size.x / 2.0f - 0.03f, 1.7f, -3.0f},
           palette.get("roller door", {0.5f, 0.56f, 0.62f, 1.0f}));
  add_fan(shop, {-size.x / 2.0f - 0.1f, 3.2f, 3.6f}, palette);
  auto& solid = shop.add<BoxCollider>();
  solid.size = size;
  solid.center = {0.0f, size.y / 2.0f, 0.0f};
}

// The yard's car: it circles the forecourt and stands, brake and hazard lights on, while the
// bus is in its way. Children as the waiting script expects: 0 the body, 1 shown while driving,
// 2 while waiting.
GameObject& yard_car(GameObject& parent, int k, const std::vector<glm::vec3>& loop, Palette& palette) {
  GameObject& o = parent.add_child("Yard Car");
  o.set_tag("Car");
  o.set_position(loop.front());
  auto& body = o.add<RigidBody>();
  body.kinematic = true;
  GameObject& shell = o.add_child("Body");
  shell.set_tag("Car");  // the street lights see the car itself, not its wide volume
  auto& solid = shell.add<BoxCollider>();
  solid.size = kCarSize;
  solid.center = {0.0f, kCarSize.y / 2.0f, 0.0f};
  // A different body and paint from the traffic's first cars of the level.
  const CarBody type = car_body(k + 2);
  add_car_body(shell, type, car_paint(k * 5 + 1, palette), palette);
  add_car_lamps(o.add_child("Driving"), type, true, palette.get("head light", {1.0f, 0.98f, 0.85f, 1.0f}));
  GameObject& waiting = o.add_child("Waiting", false);
  add_car_lamps(waiting, type, false, palette.get("brake light", {1.0f, 0.05f, 0.05f, 1.0f}));
  // Hazard lamps at the four corners, amber.
  const auto hazard = palette.get("hazard light", {1.0f, 0.6f, 0.05f, 1.0f});
  const float ends = car_length(type) / 2.0f + 0.04f;
  for (float x : {-0.8f, 0.8f})
    for (float z : {-ends, ends}) add_mesh(waiting, Shape::Box, {0.22f, 0.14f, 0.06f}, {x, kCarLampHeight + 0.12f, z}, hazard);
  // The volume on a child of its own, reporting to the car's body: the street lights ignore it.
  auto& volume = o.add_child("Wait Volume").add<BoxCollider>();
  volume.trigger = true;
  volume.size = kWaitVolume;
  volume.center = {0.0f, kWaitVolume.y / 2.0f, 0.0f};
  auto& follower = o.add<PathFollower>();
  follower.speed = kYardCarSpeed;
  follower.loop = true;
  std::vector<glm::vec3> path(loop.begin() + 1, loop.end());
  path.push_back(loop.front());
  follower.set_path(std::move(path));
  o.add<off_road_traffic>();
  return o;
}

void add_windmill(GameObject& o, Palette& palette) {
  const auto stone = palette.get("windmill stone", {0.66f, 0.6f, 0.52f, 1.0f});
  add_mesh(o, Shape::Cylinder, {4.4f, 16.0f, 4.4f}, {0.0f, 8.0f, 0.0f}, stone);
  add_mesh(o, Shape::Sphere, {4.6f, 3.2f, 4.6f}, {0.0f, 16.2f, 0.0f}, palette.get(Role::RoofTile));
  add_mesh(o, Shape::Box, {0.12f, 2.2f, 1.2f}, {-2.22f, 1.1f, 0.0f}, palette.get(Role::Wood));  // the door
  GameObject& sails = o.add_child("Sails");
  sails.set_local_position({-2.6f, 15.6f, 0.0f});
  auto& spin = sails.add<Rotation>();
  spin.x = true;
  spin.speed = 36.0f;
  const auto frame = palette.get("windmill sail frame", {0.36f, 0.26f, 0.18f, 1.0f});
  const auto cloth = palette.get("windmill sail", {0.94f, 0.9f, 0.8f, 1.0f});
  for (int k = 0; k < 4; ++k) {
    GameObject& b = blade(sails, k, 4, {0.14f, 10.0f, 0.22f}, {0.0f, 5.2f, 0.0f}, frame);
    add_mesh(b, Shape::Box, {0.08f, 8.0f, 1.7f}, {0.0f, 5.8f, 0.95f}, cloth);
  }
  add_mesh(sails, Shape::Sphere, {0.9f, 0.9f, 0.9f}, {0.0f, 0.0f, 0.0f}, palette.get(Role::Wood));
}

// A shop's sign on a tall pole, turning slowly about the pole.
void add_turning_sign(GameObject& o, Palette& palette) {
  add_mesh(o, Shape::Cylinder, {0.14f, 4.4f, 0.14f}, {0.0f, 2.2f, 0.0f}, palette.get(Role::Metal));
  GameObject& plate = o.add_child("Turning Sign");
  plate.set_local_position({0.0f, 4.6f, 0.0f});
  auto& spin = plate.add<Rotation>();
  spin.y = true;
  spin.speed = 50.0f;
  add_mesh(plate, Shape::Box, {0.12f, 1.1f, 1.8f}, {0.0f, 0.0f, 0.0f}, palette.get("shop sign", {0.82f, 0.12f, 0.14f, 1.0f}));
  add_mesh(plate, Shape::Box, {0.14f, 0.28f, 1.4f}, {0.0f, 0.12f, 0.0f}, palette.get(Role::SignWhite));
  add_mesh(plate, Shape::Box, {0.14f, 0.14f, 0.9f}, {0.0f, -0.26f, 0.0f}, palette.get("shop sign gold", {0.95f, 0.78f, 0.2f, 1.0f}));
}

}  // namespace

std::vector<float> yard_spots(const LevelLayout& level, LayoutMode mode) {
  const std::vector<float> corners = corners_of(level);
  std::vector<float> spots;
  const std::vector<float> wanted = mode == LayoutMode::One ? std::vector<float>{0.22f, 0.6f} : std::vector<float>{0.3f};
  auto free = [&](float s) { return yard_fits(level, corners, s) && !near_any(s, spots, 2.0f * kPlotPitch); };
  for (float share : wanted) {
    // The first building plot from there on with room for it, else the first one from the start.
    float s = 20.0f + kPlotPitch * std::ceil((level.length * share - 20.0f) / kPlotPitch);
    while (s < level.length && !free(s)) s += kPlotPitch;
    for (float t = 20.0f; s >= level.length && t < level.length; t += kPlotPitch)
      if (free(t)) s = t;
    if (s < level.length) spots.push_back(s);
  }
  std::sort(spots.begin(), spots.end());
  return spots;
}

void add_yards(GameObject& level_root, const LevelLayout& level, LayoutMode mode, Palette& palette) {
  GameObject& group = level_root.add_child("Yards");
  const auto asphalt = palette.get("asphalt", {0.22f, 0.22f, 0.24f, 1.0f});
  const auto line = palette.get(Role::LaneWhite);
  int n = 0;
  for (float s : yard_spots(level, mode)) {
    GameObject& yard = placed(group, "Yard", level, s, 0.0f);
    const float depth = kYardFar - kYardNear;
    add_mesh(yard, Shape::Box, {depth, 0.04f, kYardLength}, {kYardNear + depth / 2.0f, 0.0f, 0.0f}, asphalt);
    // The mouth over the pavement and the give-way line across it.
    add_mesh(yard, Shape::Box, {kYardNear - kRightKerb, 0.05f, 6.0f}, {(kYardNear + kRightKerb) / 2.0f, 0.0f, 0.0f}, asphalt);
    add_mesh(yard, Shape::Box, {0.25f, 0.055f, 6.0f}, {kYardNear + 0.6f, 0.0f, 0.0f}, line);
    add_workshop(yard, kYardFar - 3.5f, palette);
    // The loop round the forecourt: up to the mouth, along the front, back and round.
    const glm::mat4 frame = yard.world_matrix();
    auto world = [&](float x, float z) { return glm::vec3(frame * glm::vec4(x, 0.0f, z, 1.0f)); };
    const std::vector<glm::vec3> loop{world(18.0f, 5.0f), world(8.5f, 5.0f), world(8.5f, -5.0f), world(18.0f, -5.0f)};
    GameObject& car = yard_car(yard, level.number + n++, loop, palette);
    car.set_rotation(heading_rotation(heading_of(loop[1] - loop[0])));
  }
}

void add_ornaments(GameObject& level_root, const LevelLayout& level, LayoutMode mode, Palette& palette) {
  GameObject& group = level_root.add_child("Ornaments");
  const Theme theme = mode == LayoutMode::Two ? Theme::Countryside : level_look(level.number).theme;
  auto wet = [&](float s, Side side) {
    for (const auto& w : level.water)
      if (w.side == side && within(s, w.range, 60.0f)) return true;
    for (const auto& b : level.bridges)
      if (within(s, b, 60.0f)) return true;
    return false;
  };
  if (theme == Theme::Countryside) {
    // Windmills out in the fields, their sails to the road.
    for (float share : {0.35f, 0.72f}) {
      const float s = level.length * share;
      if (!wet(s, Side::Right))
        add_windmill(placed(group, "Windmill", level, s, mode == LayoutMode::One ? 33.0f : 45.0f), palette);
      else if (!wet(s, Side::Left))
        add_windmill(placed(group, "Windmill", level, s, -70.0f, true), palette);
    }
  }
  if (theme == Theme::OldTown || theme == Theme::City || theme == Theme::Suburb) {
    // A shop's turning sign on the pavement a little past the stop.
    const float s = std::min(level.stop.distance + 22.0f, level.length - 40.0f);
    add_turning_sign(placed(group, "Shop Sign", level, s, kRightKerb + kPavementWidth + 0.6f), palette);
  }
}

void add_country_lights(GameObject& level_root, const LevelLayout& level, Palette& palette) {
  GameObject& group = level_root.add_child("Street Lights");
  const float verge = kRightKerb + kPavementWidth - 0.45f, ledge = kRightKerb + 1.85f;  // on a bridge: its ledge
  std::vector<std::pair<float, float>> at{{20.0f, verge}, {50.0f, verge}, {level.length - 50.0f, verge}, {level.length - 20.0f, verge}};
  for (const auto& b : level.bridges)
    for (const auto& spot : {std::pair{b.from - 12.0f, verge}, std::pair{b.from + 25.0f, ledge}, std::pair{b.to - 25.0f, ledge},
                             std::pair{b.to + 12.0f, verge}})
      at.push_back(spot);
  for (const auto& [s, lateral] : at)
    if (s > 0.0f && s < level.length) add_lamp_post(placed(group, "Lamp Post", level, s, lateral), palette);
}

void add_light_pools(Scene& scene, Palette& palette) {
  scene.create("Street Light Pools").add<LightPools>().pool = street_light_pool(palette);
}

GameObject& add_bus_marker(Scene& scene, const std::vector<GameObject*>& buses) {
  GameObject& marker = scene.create("TractorPoint");
  marker.set_position({0.0f, TractorPoint::kHeight, 0.0f});
  marker.add<TractorPoint>().Bus = buses;
  auto& arrow = marker.add<MapMarker>();
  arrow.color = {1.0f, 0.85f, 0.1f, 1.0f};
  arrow.pointer = true;
  return marker;
}

}  // namespace cb::scenes
