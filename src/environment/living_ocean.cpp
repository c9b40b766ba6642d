#include "environment/living_ocean.h"

#include "platform/engine.h"
#include "platform/object.h"
#include "platform/render.h"

namespace cb {

void LivingOcean::on_start() { meshRenderer = object().get<MeshRenderer>(); }

void LivingOcean::on_update() {
  if (!meshRenderer) return;
  const auto t = static_cast<float>(engine().time().unscaled_time);
  // The renderer's own copy: other surfaces of the same water keep their own drift.
  meshRenderer->material().set_offset("_MainTex", {t * scrollSpeedX, t * scrollSpeedY});
}

}  // namespace cb
