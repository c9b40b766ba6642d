#pragma once
// A lamp that throws a pool of light on the ground ahead of it (a headlight), seen while its
// object is active and the scene is dark. The front end lights the ground with it.

#include "platform/component.h"

#include <glm/glm.hpp>

namespace cb {

class LampPool final : public Component {
 public:
  glm::vec3 offset{0.0f};        ///< the lamp in the object's frame
  glm::vec3 aim{0.0f, -0.12f, 1.0f};  ///< where it shines, object frame
  glm::vec3 color{1.0f, 0.93f, 0.75f};
  float range = 30.0f;           ///< metres until the pool fades out
  float cone = 0.42f;            ///< half angle of the beam, radians
};

}  // namespace cb
