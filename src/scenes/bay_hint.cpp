#include "scenes/bay_hint.h"

#include "menu/main_menu.h"
#include "platform/scene_refs.h"
#include "platform/object.h"
#include "platform/physics.h"
#include "platform/ui.h"

#include <cmath>

namespace cb::scenes {

namespace {

using scene_refs::entry;

// A collider's footprint: centre, two unit axes and half sizes on the ground.
struct Footprint {
  glm::vec2 centre, x_axis, z_axis, half;
};

Footprint footprint(const BoxCollider& c) {
  const GameObject& o = c.object();
  const glm::vec3 centre = o.world_matrix() * glm::vec4(c.center, 1.0f);
  const glm::vec3 x = o.rotation() * glm::vec3(1, 0, 0);
  const glm::vec3 z = o.rotation() * glm::vec3(0, 0, 1);
  const glm::vec3 size = c.size * o.lossy_scale();
  return {{centre.x, centre.z}, glm::normalize(glm::vec2(x.x, x.z)), glm::normalize(glm::vec2(z.x, z.z)),
          glm::vec2(std::abs(size.x), std::abs(size.z)) / 2.0f};
}

float reach(const Footprint& f, const glm::vec2& axis) {
  return f.half.x * std::abs(glm::dot(f.x_axis, axis)) + f.half.y * std::abs(glm::dot(f.z_axis, axis));
}

}  // namespace

bool BayHint::touch(const BoxCollider& a, const BoxCollider& b) {
  const Footprint fa = footprint(a), fb = footprint(b);
  const glm::vec2 gap = fb.centre - fa.centre;
  for (const glm::vec2& axis : {fa.x_axis, fa.z_axis, fb.x_axis, fb.z_axis})
    if (std::abs(glm::dot(gap, axis)) > reach(fa, axis) + reach(fb, axis)) return false;
  return true;
}

std::string BayHint::describe(float ahead, float right, bool in_front, bool in_rear) {
  const long along = std::lround(std::abs(ahead));
  const long side = std::lround(std::abs(right));
  std::string line = "Bay " + std::to_string(along) + " m " + (ahead >= 0.0f ? "ahead" : "behind");
  if (side >= 1) line += ", " + std::to_string(side) + " m " + (right >= 0.0f ? "right" : "left");
  line += std::string(" | front p1: ") + (in_front ? "yes" : "no");
  line += std::string(" | rear p2: ") + (in_rear ? "yes" : "no");
  return line;
}

void BayHint::on_update() {
  if (!label) return;
  const int level = (MainMenu::mode == 0 ? MainMenu::LevelNumber : MainMenu::LevelNumberM2) - 1;
  GameObject* bus = entry(buses, MainMenu::carNumber);
  GameObject* marker = entry(park, level);
  if (!bus || !marker || !marker->active_in_hierarchy()) {
    label->text.clear();
    return;
  }
  const glm::vec3 to_bay = marker->position() - bus->position();
  auto* body = bus->get<BoxCollider>();
  auto touches = [&](GameObject* zone) {
    auto* volume = zone ? zone->get<BoxCollider>() : nullptr;
    return body && volume && touch(*body, *volume);
  };
  label->text = describe(glm::dot(to_bay, bus->forward()), glm::dot(to_bay, bus->right()),
                         touches(entry(front, level)), touches(entry(rear, level)));
}

}  // namespace cb::scenes
