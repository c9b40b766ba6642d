#pragma once
// A soft dark patch on the ground under an object, so a bus on the road or a person on the
// pavement reads as standing there. The front end draws every active one in one batch; the game
// never reads them.

#include "platform/component.h"

#include <glm/glm.hpp>

namespace cb {

class ContactShadow final : public Component {
 public:
  glm::vec2 size{1.0f, 1.0f};   ///< across (x) and along (z) the object, metres
  glm::vec3 offset{0.0f};       ///< the patch's centre in the object's frame (its feet)
  float strength = 0.55f;       ///< how dark the centre is, 0..1
  /// Things that move (vehicles, people) carry no lying snow on their tops.
  bool moves = false;
};

}  // namespace cb
