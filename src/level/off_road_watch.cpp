/*
 * Tests the bus against the level's road strips on each update and switches the countdown object
 * to match. One bottom corner on a strip is enough to count as on the road.
 */
#include "level/off_road_watch.h"

#include "menu/main_menu.h"
#include "platform/object.h"
#include "platform/physics.h"
#include "platform/scene_refs.h"

#include <algorithm>

namespace cb {

using scene_refs::entry;
using scene_refs::set_active;

bool OffRoadWatch::on_road(const std::vector<Strip>& strips, const glm::vec3& point) {
  for (const Strip& s : strips) {
    const glm::vec2 a{s.from.x, s.from.z}, b{s.to.x, s.to.z}, p{point.x, point.z};
    const float length = glm::length(b - a);
    // A strip without length has no direction, and dividing by it would spoil the tests below.
    if (length <= 0.0f) continue;
    const glm::vec2 along = (b - a) / length;
    const glm::vec2 right{along.y, -along.x};
    const float t = glm::dot(p - a, along);
    const float side = glm::dot(p - a, right);
    // For a strip from (0, 0) to (0, 100) in x and z with left 4 and right 6, the point (5, 50)
    // gives t = 50 and side = 5, so it is on; (-5, 50) gives side = -5 and is off.
    if (t >= -s.beyond_ends && t <= length + s.beyond_ends && side >= -s.left && side <= s.right) return true;
  }
  return false;
}

bool OffRoadWatch::bus_on_road(const std::vector<Strip>& strips, const GameObject& bus) {
  const BoxCollider* box = solid_box(bus);
  if (!box) return on_road(strips, bus.position());
  const glm::vec3 half = box->size * 0.5f;
  const glm::mat4& world = bus.world_matrix();
  for (const float x : {-half.x, half.x})
    for (const float z : {-half.z, half.z})
      if (on_road(strips, glm::vec3(world * glm::vec4(box->center + glm::vec3(x, -half.y, z), 1.0f)))) return true;
  return false;
}

void OffRoadWatch::on_update() {
  if (!timer) return;
  const GameObject* bus = entry(Bus, MainMenu::carNumber);
  const auto* strips = scene_refs::entry_of(roads, MainMenu::LevelNumber - 1);
  const bool holding = std::any_of(holdWhile.begin(), holdWhile.end(),
                                   [](const GameObject* o) { return o && o->active_in_hierarchy(); });
  const bool off = bus && bus->active_in_hierarchy() && strips && !holding && !bus_on_road(*strips, *bus);
  // Missing road data or a hidden bus also switches the countdown off. The comparison avoids
  // setting a state it already has.
  if (timer->active_self() != off) set_active(timer, off);
}

}  // namespace cb
