#include "level/traffic_gap.h"

#include "menu/main_menu.h"
#include "platform/object.h"
#include "platform/path_follower.h"
#include "platform/physics.h"
#include "platform/scene_refs.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <glm/glm.hpp>

namespace cb {

using scene_refs::entry;
using scene_refs::set_active;

namespace {

/// Points round the footprint of the bus's solid box, about a metre apart, on the ground, and a
/// circle on the ground that holds them all. Every car asks about the same bus in a frame, so the
/// points are made once per pose of the bus and shared.
struct Footprint {
  std::uint64_t bus_id = 0;
  std::uint64_t version = 0;
  const BoxCollider* box = nullptr;
  glm::vec3 center{0.0f}, size{0.0f};
  std::vector<glm::vec2> points;
  glm::vec2 mid{0.0f};
  float reach = 0.0f;

  bool fits(const GameObject& bus, const BoxCollider* b) const {
    return bus_id == bus.id() && version == bus.transform_version() && box == b &&
           (!b || (center == b->center && size == b->size));
  }
};

const Footprint& footprint(const GameObject& bus) {
  static Footprint cached;
  const BoxCollider* box = solid_box(bus);
  if (cached.fits(bus, box)) return cached;
  Footprint& f = cached;
  f.bus_id = bus.id();
  f.version = bus.transform_version();
  f.box = box;
  f.points.clear();
  if (!box) {
    f.points.push_back({bus.position().x, bus.position().z});
    f.mid = f.points.front();
    f.reach = 0.0f;
    return f;
  }
  f.center = box->center;
  f.size = box->size;
  const glm::mat4& world = bus.world_matrix();
  const glm::vec3 half = box->size * 0.5f;
  const glm::vec3 corners[4] = {{-half.x, 0, -half.z}, {half.x, 0, -half.z}, {half.x, 0, half.z}, {-half.x, 0, half.z}};
  for (int i = 0; i < 4; ++i) {
    const glm::vec3 a = corners[i], b = corners[(i + 1) % 4];
    const int steps = std::max(1, static_cast<int>(std::ceil(glm::length(b - a))));
    for (int k = 0; k < steps; ++k) {
      const glm::vec3 local = box->center + a + (b - a) * (static_cast<float>(k) / static_cast<float>(steps));
      const glm::vec4 p = world * glm::vec4(local, 1.0f);
      f.points.push_back({p.x, p.z});
    }
  }
  const glm::vec4 m = world * glm::vec4(box->center, 1.0f);
  f.mid = {m.x, m.z};
  f.reach = 0.0f;
  for (const glm::vec2& p : f.points) f.reach = std::max(f.reach, glm::length(p - f.mid));
  return f;
}

}  // namespace

void TrafficGap::on_update() {
  const GameObject* bus = entry(Bus, MainMenu::carNumber);
  bool blocked = false;
  if (bus && bus->active_in_hierarchy()) {
    const GameObject& car = object();
    const glm::vec2 centre{car.position().x, car.position().z};
    const Footprint& print = footprint(*bus);
    // A point in the kept-clear strip is within lookAhead + halfWidth of the car's centre; a bus
    // whose whole footprint lies farther (with a margin for rounding) cannot be in the way.
    const float clear = std::abs(lookAhead) + std::abs(halfWidth) + print.reach + 0.1f;
    const glm::vec2 apart = print.mid - centre;
    const bool far = glm::dot(apart, apart) > clear * clear;
    if (!far) {
      const glm::vec3 ahead = car.forward();
      const glm::vec2 forward = glm::normalize(glm::vec2(ahead.x, ahead.z) + glm::vec2(1e-6f, 0.0f));
      // Any part of the bus ahead of the car's centre, within its width and lookAhead metres.
      for (const glm::vec2& p : print.points) {
        const glm::vec2 d = p - centre;
        const float along = glm::dot(d, forward);
        const float side = std::abs(forward.x * d.y - forward.y * d.x);
        if (along > 0.0f && along < lookAhead && side < halfWidth) {
          blocked = true;
          break;
        }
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
