/*
 * Builds the end of a level and returns pointers to its parts. The arch, banner and trigger volume
 * are placed in the finish line's own frame, which is turned to the route's final heading. The
 * drop zone and the leaving passengers are placed in world space instead, by stepping from
 * level.finish along the right and forward vectors. Each passenger's path ends at the drop zone's
 * position.
 */
#include "scenes/finish_prefab.h"

#include "passengers/dropstop.h"
#include "passengers/sit_char.h"
#include "platform/object.h"
#include "platform/physics.h"
#include "scenes/level_layout.h"
#include "scenes/palette.h"
#include "scenes/passenger_prefab.h"
#include "scenes/road_plan.h"
#include "scenes/road_signs.h"
#include "scenes/route_geometry.h"

#include <string>

namespace cb::scenes {

namespace {
constexpr float kLineDepth = 4.0f;  // the bus's nose enters the volume 2 m before the line
}

FinishParts add_finish(GameObject& level_root, const LevelLayout& level, int leaving, Palette& palette) {
  const RouteSpot end = route_at(level.route, level.length);
  const glm::vec3 forward = end.direction, right = right_of(end.direction);
  const float heading = heading_of(forward);
  FinishParts parts;

  GameObject& line = level_root.add_child("Finish Line");
  line.set_position(level.finish);
  line.set_rotation(heading_rotation(heading));
  const auto arch = palette.get("finish arch", {0.95f, 0.95f, 0.95f, 1.0f});
  for (float x : {kRightKerb + 1.0f, kLeftKerb - 1.0f})
    add_mesh(line, Shape::Box, {0.4f, 5.5f, 0.4f}, {x, 2.75f, 0.0f}, arch);
  add_mesh(line, Shape::Box, {kRoadWidth + 3.0f, 1.0f, 0.2f}, {kRoadCentre, 5.5f, 0.0f},
           palette.get("finish banner", {0.9f, 0.1f, 0.1f, 1.0f}));
  GameObject& volume = line.add_child("Finish");
  volume.set_tag("Finish");
  volume.set_local_position({kRoadCentre, 0.0f, 0.0f});
  auto& box = volume.add<BoxCollider>();
  box.trigger = true;
  box.size = {kRoadWidth + 2.0f, 5.0f, kLineDepth};
  // Raised by half its height, so the box stands on the line's ground level and reaches up to 5.
  box.center = {0.0f, 2.5f, 0.0f};
  parts.line = &line;
  parts.volume = &volume;
  add_sign_text(line, "FINISH", {kRoadCentre, 5.5f, -0.12f}, 0.72f);  // after the volume: it stays child 0

  // Four metres past the line, and also the last point of every leaving passenger's path.
  const glm::vec3 zone_at = level.finish + right * (kRightBuildings - 1.5f) + forward * 4.0f;
  GameObject& zone = level_root.add_child("Drop Zone", false);
  zone.set_tag(std::string(dropstop::kZoneTag));
  zone.set_position(zone_at);
  zone.set_rotation(heading_rotation(heading));
  auto& zone_box = zone.add<BoxCollider>();
  zone_box.trigger = true;
  zone_box.size = {3.0f, 3.0f, 4.0f};
  zone_box.center = {0.0f, 1.5f, 0.0f};
  parts.drop_zone = &zone;

  GameObject& group = level_root.add_child("Leaving Passengers");
  for (int i = 0; i < leaving; ++i) {
    const auto n = static_cast<std::size_t>(i);
    // Waiting names are used first, then the fixed list at the same index, wrapped by its size.
    // With two waiting names, the third passenger takes entry 2, not entry 0.
    const std::string who = n < level.stop.waiting.size()
                                ? level.stop.waiting[n]
                                : std::string(SitChar::kPassengers[n % SitChar::kPassengers.size()]);
    const float back = -3.0f - 0.9f * static_cast<float>(i);
    const glm::vec3 start = level.finish + right * (kRightKerb + 0.6f) + forward * back;
    // The first point has the same distance from the line as the start, so each one crosses
    // straight to the pavement before heading for the zone.
    std::vector<glm::vec3> path{level.finish + right * (kRightPavement + 0.6f) + forward * back, zone_at};
    parts.leaving.push_back(&add_leaving_passenger(group, who + " Leaving", start, std::move(path), palette));
  }
  return parts;
}

}  // namespace cb::scenes
