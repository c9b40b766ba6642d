/*
 * Slides the water along one axis, working the offset out afresh from total game time; at speed
 * 0.5, ten seconds give 5.
 */
#include "environment/scrollwater.h"

#include "platform/engine.h"
#include "platform/object.h"
#include "platform/render.h"

namespace cb {

void Scrollwater::on_start() { rend = object().get<MeshRenderer>(); }

void Scrollwater::on_update() {
  if (!rend) return;
  const auto t = static_cast<float>(engine().time().time);
  rend->material().set_offset("_MainTex", {0.0f, t * scrollSpeed});
}

}  // namespace cb
