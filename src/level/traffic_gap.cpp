/*
 * Each frame the selected bus is reduced to points on the ground and each is tested against a
 * rectangle ahead of the car. A hit stops the car by switching its path follower off and swaps
 * child 1 for child 2. waiting_ holds the last answer, so these writes happen only when it
 * changes.
 */
#include "level/traffic_gap.h"

#include "menu/main_menu.h"
#include "platform/object.h"
#include "platform/path_follower.h"
#include "platform/physics.h"
#include "platform/scene_refs.h"

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>

namespace cb {

using scene_refs::entry;
using scene_refs::set_active;

namespace {

// Points round the footprint of the bus's solid box, about a metre apart, on the ground.
std::vector<glm::vec2> footprint(const GameObject& bus) {
  std::vector<glm::vec2> points;
  // A bus without a solid box still counts, as the single point of its position.
  const BoxCollider* box = solid_box(bus);
  if (!box) {
    points.push_back({bus.position().x, bus.position().z});
    return points;
  }
  const glm::mat4& world = bus.world_matrix();
  const glm::vec3 half = box->size * 0.5f;
  const glm::vec3 corners[4] = {{-half.x, 0, -half.z}, {half.x, 0, -half.z}, {half.x, 0, half.z}, {-half.x, 0, half.z}};
  for (int i = 0; i < 4; ++i) {
    const glm::vec3 a = corners[i], b = corners[(i + 1) % 4];
    // A side of 2.5 gives 3 steps, at 0, 1/3 and 2/3 of its length; its end corner is the first
    // point of the next side. The minimum of 1 keeps a corner even for a side of zero length.
    const int steps = std::max(1, static_cast<int>(std::ceil(glm::length(b - a))));
    for (int k = 0; k < steps; ++k) {
      const glm::vec3 local = box->center + a + (b - a) * (static_cast<float>(k) / static_cast<float>(steps));
      const glm::vec4 p = world * glm::vec4(local, 1.0f);
      points.push_back({p.x, p.z});
    }
  }
  return points;
}

}  // namespace

void TrafficGap::on_update() {
  // With no bus, or an inactive one, blocked stays false, so a waiting car drives on.
  const GameObject* bus = entry(Bus, MainMenu::carNumber);
  bool blocked = false;
  if (bus && bus->active_in_hierarchy()) {
    const GameObject& car = object();
    const glm::vec3 ahead = car.forward();
    // The tiny offset gives normalize a direction even when the car points straight up or down,
    // where x and z are both 0.
    const glm::vec2 forward = glm::normalize(glm::vec2(ahead.x, ahead.z) + glm::vec2(1e-6f, 0.0f));
    const glm::vec2 centre{car.position().x, car.position().z};
    // Any part of the bus ahead of the car's centre, within its width and lookAhead metres.
    for (const glm::vec2& p : footprint(*bus)) {
      // With forward (0, 1) and d (1.2, 10), along is 10 and side is 1.2: inside the default 14
      // and 1.5, so the car stops.
      const glm::vec2 d = p - centre;
      const float along = glm::dot(d, forward);
      const float side = std::abs(forward.x * d.y - forward.y * d.x);
      if (along > 0.0f && along < lookAhead && side < halfWidth) {
        blocked = true;
        break;
      }
    }
  }
  if (blocked == waiting_) return;
  waiting_ = blocked;
  if (auto* follower = object().get<PathFollower>()) follower->set_enabled(!blocked);
  set_active(object().child(1), !blocked);
  set_active(object().child(2), blocked);
}

}  // namespace cb
