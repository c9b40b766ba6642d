/*
 * Gives an object its one contact shadow, reusing the component it already has, so a second call
 * overwrites the settings instead of stacking shadows.
 */
#include "scenes/ground_shadow.h"

#include "platform/contact_shadow.h"
#include "platform/object.h"

namespace cb::scenes {

ContactShadow& add_ground_shadow(GameObject& o, const glm::vec2& size, bool moves, float strength, float ground) {
  auto& shadow = o.get<ContactShadow>() ? *o.get<ContactShadow>() : o.add<ContactShadow>();
  shadow.size = size;
  shadow.moves = moves;
  shadow.strength = strength;
  shadow.offset = {0.0f, ground, 0.0f};
  return shadow;
}

}  // namespace cb::scenes
