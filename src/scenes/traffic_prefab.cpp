#include "scenes/traffic_prefab.h"

#include "level/traffic_gap.h"

#include "platform/object.h"
#include "platform/path_follower.h"
#include "platform/physics.h"
#include "scenes/active_with.h"
#include "scenes/car_model.h"
#include "scenes/level_layout.h"
#include "scenes/palette.h"
#include "scenes/road_plan.h"
#include "scenes/route_geometry.h"

#include <array>
#include <string>

namespace cb::scenes {

namespace {

constexpr float kCarSpeed = 9.0f;  // m/s
constexpr glm::vec3 kCarSize{1.8f, 1.5f, 4.3f};
// Wide enough to reach 0.25 m into the bus's lane from the middle of the oncoming lane.
constexpr float kPassingWidth = 5.0f;

constexpr float kStreetWidth = kBackStreetWidth;
constexpr float kStreetVerge = 2.0f;

GameObject& car(GameObject& parent, int k, const std::vector<GameObject*>& buses, Palette& palette) {
  GameObject& o = parent.add_child("Car");
  o.set_tag("Car");
  auto& body = o.add<RigidBody>();
  body.kinematic = true;
  auto& box = o.add<BoxCollider>();
  box.trigger = true;
  box.size = {kPassingWidth, kCarSize.y, kCarSize.z};
  box.center = {0.0f, kCarSize.y / 2.0f, 0.0f};
  // Child 0 the body, child 1 shown while driving, child 2 while held (as roadside triggers expect).
  GameObject& shell = o.add_child("Body");
  // Solid: the bus runs into a car, not through it.
  auto& solid = shell.add<BoxCollider>();
  solid.size = kCarSize;
  solid.center = {0.0f, kCarSize.y / 2.0f, 0.0f};
  o.add<TrafficGap>().Bus = buses;
  // Body types and paints go round at different paces, so neighbours differ in both.
  const CarBody type = car_body(k);
  add_car_body(shell, type, car_paint(k * 3, palette), palette);
  add_car_lamps(o.add_child("Driving"), type, true, palette.get("head light", {1.0f, 0.98f, 0.85f, 1.0f}));
  add_car_lamps(o.add_child("Waiting", false), type, false, palette.get("brake light", {1.0f, 0.05f, 0.05f, 1.0f}));
  return o;
}

// The loop: down the oncoming lane against the bus's direction, across a link road, back up the
// back street and across the other link.
std::array<glm::vec3, 4> loop_corners(const LevelLayout& level, const TrafficLayout& t) {
  return {route_offset(level.route, t.range.to, kOncomingLane), route_offset(level.route, t.range.from, kOncomingLane),
          route_offset(level.route, t.range.from, kBackStreet), route_offset(level.route, t.range.to, kBackStreet)};
}

// The streets of a loop off the main road: the two links and the back street, as strips.
std::vector<OffRoadWatch::Strip> loop_streets(const LevelLayout& level, const TrafficLayout& t) {
  const std::array<glm::vec3, 4> c = loop_corners(level, t);
  constexpr float half = kStreetWidth / 2.0f + kStreetVerge;
  return {{c[1], c[2], half, half, half}, {c[2], c[3], half, half, half}, {c[3], c[0], half, half, half}};
}

// Asphalt under the streets a loop leaves the main road by, so the cars keep to a road.
void add_streets(GameObject& group, const LevelLayout& level, const TrafficLayout& t, Palette& palette) {
  const auto asphalt = palette.get("asphalt", {0.22f, 0.22f, 0.24f, 1.0f});
  for (const OffRoadWatch::Strip& s : loop_streets(level, t)) {
    const glm::vec3 d = s.to - s.from;
    GameObject& street = group.add_child("Street");
    street.set_position((s.from + s.to) / 2.0f);
    street.set_rotation(heading_rotation(heading_of(d)));
    add_mesh(street, Shape::Box, {kStreetWidth, 0.035f, glm::length(d) + kStreetWidth}, {0.0f, 0.0f, 0.0f}, asphalt);
  }
}

}  // namespace

std::vector<OffRoadWatch::Strip> traffic_streets(const LevelLayout& level) {
  std::vector<OffRoadWatch::Strip> strips;
  for (const TrafficLayout& t : level.traffic)
    for (const OffRoadWatch::Strip& s : loop_streets(level, t)) strips.push_back(s);
  return strips;
}

void add_traffic(GameObject& traffic_root, GameObject& level_root, const LevelLayout& level,
                 const std::vector<GameObject*>& buses, Palette& palette) {
  // The level's cars drive while its level is played: the other levels lie kilometres away.
  GameObject& group = traffic_root.add_child("Traffic L" + std::to_string(level.number), false);
  level_root.add<ActiveWith>().follower = &group;
  GameObject& streets = level_root.add_child("Back Streets");
  int next_car = level.number;  // each level starts the round of bodies and paints elsewhere
  for (const TrafficLayout& t : level.traffic) {
    add_streets(streets, level, t, palette);
    const std::array<glm::vec3, 4> corners = loop_corners(level, t);
    std::array<float, 4> edge{};
    float perimeter = 0.0f;
    for (std::size_t i = 0; i < 4; ++i) perimeter += edge[i] = glm::length(corners[(i + 1) % 4] - corners[i]);
    for (int k = 0; k < t.cars; ++k) {
      // Cars spread evenly round the loop: find the edge and the spot on it for this car.
      float left = perimeter * static_cast<float>(k) / static_cast<float>(t.cars);
      std::size_t e = 0;
      while (e < 3 && left > edge[e]) left -= edge[e++];
      const glm::vec3 from = corners[e], to = corners[(e + 1) % 4];
      GameObject& c = car(group, next_car++, buses, palette);
      c.set_position(from + (to - from) * (edge[e] > 0.0f ? left / edge[e] : 0.0f));
      c.set_rotation(heading_rotation(heading_of(to - from)));
      std::vector<glm::vec3> path;
      for (std::size_t i = 1; i <= 4; ++i) path.push_back(corners[(e + i) % 4]);
      auto& follower = c.add<PathFollower>();
      follower.speed = kCarSpeed;
      follower.loop = true;
      follower.set_path(std::move(path));
    }
  }
}

}  // namespace cb::scenes
