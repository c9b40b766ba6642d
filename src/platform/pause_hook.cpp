/*
 * Picks the first usable hook while walking the scene and calls it only afterwards, so pausing
 * cannot disturb the walk.
 */
#include "platform/pause_hook.h"

#include "platform/object.h"
#include "platform/scene.h"

namespace cb {

bool request_pause(Scene* scene) {
  PauseHook* hook = nullptr;
  if (scene)
    scene->for_each([&](GameObject& o) {
      if (hook || !o.active_in_hierarchy()) return;
      if (auto* h = o.get<PauseHook>(); h && h->enabled() && h->pause) hook = h;
    });
  return hook && hook->pause();
}

}  // namespace cb
