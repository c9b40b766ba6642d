/*
 * Assembles one level under a single inactive root by running the builders for road, stop, finish,
 * signs, zones and people over the same layout. The mode picks which of them run, so the two modes
 * share this one path. Objects that the scene wires up later are collected in the returned parts,
 * while traffic goes under the separate root passed in.
 */
#include "scenes/level_prefab.h"

#include "platform/object.h"
#include "platform/route_display.h"
#include "platform/scene.h"
#include "scenes/level_layout.h"
#include "scenes/depot_prefab.h"
#include "scenes/level_looks.h"
#include "scenes/level_signs.h"
#include "scenes/palette.h"
#include "scenes/passenger_prefab.h"
#include "scenes/road_plan.h"
#include "scenes/road_prefab.h"
#include "scenes/roadside_life.h"
#include "scenes/roadside_zones.h"
#include "scenes/route_geometry.h"
#include "scenes/traffic_prefab.h"

#include <string>

namespace cb::scenes {

namespace {

// A walker gets the two ends of its range. A standing one gets the middle and a point 1 m further
// on, so the two points still differ and define a direction: a range of 100 to 120 m gives 110 and
// 111.
void add_pedestrians(GameObject& root, const LevelLayout& level, Palette& palette) {
  GameObject& group = root.add_child("Pedestrians");
  int n = 0;
  for (const PedestrianLayout& p : level.pedestrians) {
    const float lateral = p.side == Side::Right ? kRightPavement : kLeftPavement;
    const float mid = (p.range.from + p.range.to) / 2.0f;
    const glm::vec3 a = route_offset(level.route, p.walking ? p.range.from : mid, lateral);
    const glm::vec3 b = route_offset(level.route, p.walking ? p.range.to : mid + 1.0f, lateral);
    add_pedestrian(group, "Pedestrian " + std::to_string(++n), a, b, p.walking, palette);
  }
}

// The minimap route: to the bay first and the rest as the second leg where the level has one,
// otherwise the whole way (with the rest as a spare second leg).
GameObject& add_route(GameObject& root, const LevelLayout& level) {
  // Nothing may be added to the route ahead of the second leg, which has to remain its first
  // child.
  GameObject& route = root.add_child("Route", false);
  auto& first = route.add<RouteDisplay>();
  // With the bay at 300 m on a 700 m route, the first line covers 0 to 300 m and the second 300 to
  // 700 m. Without a second leg the first line covers all 700 m.
  first.points = level.second_leg ? route_slice(level.route, 0.0f, level.stop.distance) : level.route;
  GameObject& rest = route.add_child("Second Leg", false);
  auto& second = rest.add<RouteDisplay>();
  second.points = route_slice(level.route, level.stop.distance, level.length);
  second.color = {1.0f, 0.55f, 0.1f, 1.0f};
  return route;
}

}  // namespace

// The returned pointers refer to objects held by the scene, so they are not the caller's to
// delete.
LevelParts build_level(Scene& scene, const LevelLayout& level, const std::vector<GameObject*>& buses,
                       GameObject& traffic_root, int leaving, Palette& palette, LayoutMode mode) {
  LevelParts parts;
  GameObject& root = scene.create("Level " + std::to_string(level.number), false);
  parts.root = &root;

  GameObject& start = root.add_child("Start");
  start.set_position(level.start.position);
  start.set_rotation(heading_rotation(level.start.heading));
  parts.start = &start;

  add_ground_and_road(root, level, palette, mode);
  if (mode == LayoutMode::One) {  // the city's buildings and street furniture
    add_buildings(root, level, palette);
    add_street_furniture(root, level, palette);
  }
  parts.stop = add_stop(root, level, buses, palette, mode);
  parts.finish = add_finish(root, level, leaving, palette);
  add_depot(root, level, mode, palette);
  add_highways(root, level, palette, mode);
  add_level_signs(root, level, mode, palette);
  // Looks are found by number alone and describe mode-one levels, so the mode is tested first; in
  // mode two the water is a river whatever the number.
  const bool coast = mode == LayoutMode::One && level_look(level.number).theme == Theme::Coast;
  add_water(root, level, palette, coast ? WaterMotion::Sea : WaterMotion::River);
  if (mode == LayoutMode::One) {
    add_arrows(root, level, palette);
    add_traffic_sounds(root, level);
  }
  add_yards(root, level, mode, palette);
  add_ornaments(root, level, mode, palette);
  if (mode == LayoutMode::Two) add_country_lights(root, level, palette);
  add_pedestrians(root, level, palette);
  add_reserved_places(root, level);
  if (mode == LayoutMode::One) parts.route = &add_route(root, level);
  add_traffic(traffic_root, root, level, buses, palette);
  return parts;
}

}  // namespace cb::scenes
