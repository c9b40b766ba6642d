#include "passengers/tractor_point.h"

#include "menu/main_menu.h"
#include "platform/object.h"
#include "platform/scene_refs.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace cb {

void TractorPoint::on_update() {
  const GameObject* bus = scene_refs::entry(Bus, MainMenu::carNumber);
  if (!bus) return;
  const glm::vec3 p = bus->position();
  object().set_position({p.x, kHeight, p.z});
  // The bus's yaw (its y Euler angle): the heading of its nose seen from above; pitch and roll
  // do not turn the marker.
  const glm::vec3 f = bus->forward();
  const float yaw = (f.x == 0.0f && f.z == 0.0f) ? 0.0f : std::atan2(f.x, f.z);
  object().set_rotation(glm::angleAxis(yaw, glm::vec3(0.0f, 1.0f, 0.0f)));
}

}  // namespace cb
