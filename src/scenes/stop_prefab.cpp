/*
 * Builds a level's bus stop: a root object at the layout's position and heading, with the painted
 * bay, shelter, two trigger volumes, bay marker and queue as its children. Each waiting
 * passenger's name is turned into a seat, and the seat shapes two sets of walks: world paths to
 * buses parked on the stop line, and legs tied to the bus objects themselves. Pointers to the
 * pieces go back to the caller, the passengers in queue order.
 */
#include "scenes/stop_prefab.h"

#include "passengers/sit_char.h"
#include "platform/object.h"
#include "platform/physics.h"
#include "scenes/bay_geometry.h"
#include "scenes/stop_furniture.h"
#include "scenes/bus_specs.h"
#include "scenes/level_layout.h"
#include "scenes/palette.h"
#include "scenes/passenger_prefab.h"
#include "scenes/road_plan.h"
#include "scenes/route_geometry.h"

#include <algorithm>
#include <string>

namespace cb::scenes {

namespace {

GameObject& zone(GameObject& stop, const char* tag, float z) {
  GameObject& o = stop.add_child(tag);
  o.set_tag(tag);
  o.set_local_position({0.0f, 0.0f, z});
  auto& box = o.add<BoxCollider>();
  box.trigger = true;
  box.size = {kZoneWidth, kZoneHeight, kZoneLength};
  // Raised by half its height, so the volume stands on the ground instead of being half buried.
  box.center = {0.0f, kZoneHeight / 2.0f, 0.0f};
  return o;
}

// The passenger's index in kPassengers serves as the seat. An unknown name gives the list's size,
// one past the last valid index.
std::size_t seat_of(const std::string& name) {
  const auto& names = SitChar::kPassengers;
  return static_cast<std::size_t>(std::find(names.begin(), names.end(), name) - names.begin());
}

// The walk to `seat` of each bus, in world coordinates, for the bus parked on the stop line.
std::vector<std::vector<glm::vec3>> walks_to_parked_buses(const StopLayout& stop, std::size_t seat) {
  std::vector<std::vector<glm::vec3>> paths;
  for (int b = 0; b < kBusCount; ++b) {
    const BusSpec& dims = bus_spec(b);
    // The nose is on the stop line, so the centre lies half a length behind it: 6 m for a 12 m
    // bus. Adding it shifts the walk into the bay's frame.
    const float centre = kStopLineZ - dims.length / 2.0f;
    std::vector<glm::vec3> path;
    for (const glm::vec3& p : boarding_walk(dims, seat)) path.push_back(bay_to_world(stop, p + glm::vec3(0, 0, centre)));
    paths.push_back(std::move(path));
  }
  return paths;
}

}  // namespace

glm::vec3 waiting_spot(std::size_t index) {
  return {kRightPavement, 0.0f, 4.0f - 1.1f * static_cast<float>(index)};
}

StopParts add_stop(GameObject& level_root, const LevelLayout& level, const std::vector<GameObject*>& buses,
                   Palette& palette, LayoutMode mode) {
  const StopLayout& layout = level.stop;
  StopParts parts;
  GameObject& stop = level_root.add_child("Stop");
  stop.set_position(layout.position);
  stop.set_rotation(heading_rotation(layout.heading));
  parts.stop = &stop;

  add_bay_markings(stop, palette);
  add_shelter(stop, palette);
  parts.front = &zone(stop, "p1", kFrontZoneZ);
  parts.rear = &zone(stop, "p2", kRearZoneZ);

  GameObject& park = stop.add_child("Park");
  // 0.2 m short of the bay on each side, which leaves the yellow border uncovered.
  add_mesh(park, Shape::Box, {kBayWidth - 0.4f, 0.02f, kBayLength - 0.4f}, {0.0f, 0.04f, 0.0f},
           palette.get("bay marker", {0.2f, 0.85f, 0.3f, 0.6f}));
  add_mesh(park, Shape::Box, {1.2f, 1.2f, 0.1f}, {0.0f, 4.5f, 0.0f}, palette.get("parking sign", {0.1f, 0.3f, 0.9f, 1.0f}));
  parts.park = &park;

  GameObject& queue = stop.add_child("Passengers");
  parts.passengers = &queue;
  for (std::size_t i = 0; i < layout.waiting.size(); ++i) {
    const std::string& name = layout.waiting[i];
    const std::size_t seat = seat_of(name);
    std::vector<BusRelativePath::Leg> legs;
    // Ends at the shorter of the two counts, so there may be fewer legs than parked walks, which
    // cover all kBusCount buses.
    for (int b = 0; b < kBusCount && static_cast<std::size_t>(b) < buses.size(); ++b)
      legs.push_back({buses[static_cast<std::size_t>(b)], boarding_walk(bus_spec(b), seat)});
    // Facing the road, back to the shelter.
    parts.waiting.push_back(&add_waiting_passenger(queue, name, bay_to_world(layout, waiting_spot(i)),
                                                   layout.heading + 270.0f, walks_to_parked_buses(layout, seat),
                                                   std::move(legs), palette, mode));
  }
  return parts;
}

}  // namespace cb::scenes
