/*
 * Routes trigger enter and exit into one helper that shows or hides the light's first child.
 */
#include "passengers/light_script.h"

#include "platform/object.h"
#include "platform/physics.h"
#include "platform/scene_refs.h"

namespace cb {

void Light_Script::on_trigger_enter(BoxCollider& other) { switch_light(other, true); }

void Light_Script::on_trigger_exit(BoxCollider& other) { switch_light(other, false); }

void Light_Script::switch_light(const BoxCollider& other, bool on) {
  const std::string& tag = other.object().tag();
  // Other tags, such as those of passengers, leave the light as it is.
  if (tag != kCarTag && tag != kPlayerTag) return;
  scene_refs::set_active(scene_refs::first_child(&object()), on);
}

}  // namespace cb
