/*
 * Each frame the scene light's colour is reduced to one brightness, and that sets the opacity of
 * the shared pool material, higher as the light dims.
 */
#include "scenes/light_pools.h"

#include "platform/engine.h"
#include "platform/render.h"

#include <algorithm>

namespace cb::scenes {

float LightPools::alpha_for(float daylight) {
  const float d = std::clamp(daylight, 0.0f, 1.0f);
  // Half daylight gives 0.28 - 0.24 * 0.5 = 0.16.
  return kNightAlpha + (kDayAlpha - kNightAlpha) * d;
}

void LightPools::on_update() {
  if (!pool) return;
  const glm::vec4& light = engine().render().light_color;
  // Rec. 709 luminance weights; they add up to 1, so plain white light gives 1.
  const float daylight = 0.2126f * light.r + 0.7152f * light.g + 0.0722f * light.b;
  pool->color.a = alpha_for(daylight);
}

}  // namespace cb::scenes
