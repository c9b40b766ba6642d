/*
 * Turns the bus entering or leaving the volume into one hold switch for follower and lights.
 */
#include "passengers/off_road_traffic.h"

#include "platform/object.h"
#include "platform/path_follower.h"
#include "platform/physics.h"
#include "platform/scene_refs.h"

namespace cb {

void off_road_traffic::on_trigger_enter(BoxCollider& other) {
  if (other.object().tag() == kPlayerTag) hold(true);
}

void off_road_traffic::on_trigger_exit(BoxCollider& other) {
  if (other.object().tag() == kPlayerTag) hold(false);
}

void off_road_traffic::hold(bool waiting) {
  // Without a follower the two children still swap; they get opposite states, so one replaces the
  // other.
  if (auto* follower = object().get<PathFollower>()) follower->set_enabled(!waiting);
  scene_refs::set_active(object().child(kWaitingChild), waiting);
  scene_refs::set_active(object().child(kDrivingChild), !waiting);
}

}  // namespace cb
