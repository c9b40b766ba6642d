/*
 * Passes this behaviour's enable and disable callbacks on to follower through scene_refs.
 */
#include "scenes/active_with.h"

#include "platform/scene_refs.h"

namespace cb::scenes {

void ActiveWith::on_enabled() { scene_refs::set_active(follower, true); }

void ActiveWith::on_disabled() { scene_refs::set_active(follower, false); }

}  // namespace cb::scenes
