#include "environment/rotation.h"

#include "platform/engine.h"
#include "platform/object.h"

#include <glm/gtc/quaternion.hpp>

namespace cb {

void Rotation::on_update() {
  const float d = speed * static_cast<float>(engine().time().delta);
  if (d == 0.0f) return;
  // One turn per axis, X then Y then Z, each about the object's own axes as they stand after the
  // turn before (not one combined rotation).
  glm::quat r = object().local_rotation();
  const float a = glm::radians(d);
  if (x) r = r * glm::angleAxis(a, glm::vec3(1.0f, 0.0f, 0.0f));
  if (y) r = r * glm::angleAxis(a, glm::vec3(0.0f, 1.0f, 0.0f));
  if (z) r = r * glm::angleAxis(a, glm::vec3(0.0f, 0.0f, 1.0f));
  if (x || y || z) object().set_local_rotation(glm::normalize(r));
}

}  // namespace cb
