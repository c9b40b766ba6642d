/*
 * Switches the headlight and the two indicators, sending each indicator change through
 * set_indicator so that lamp and dashboard arrow change together.
 */
#include "level/light_system.h"

#include "level/gameplay.h"
#include "platform/object.h"
#include "platform/ui.h"

namespace cb {

void Light_system::set_indicator(int k, bool on) {
  // A negative `k` becomes a huge index and fails both range checks.
  const auto index = static_cast<std::size_t>(k);
  if (index < IndicatorLights.size() && IndicatorLights[index]) IndicatorLights[index]->set_active(on);
  if (Gameplay* game = Gameplay::Instance)
    if (index < game->IndicatorLights.size() && game->IndicatorLights[index])
      game->IndicatorLights[index]->set_enabled(on);
}

void Light_system::StartLight(int lite) {
  // StartLight(5) gives k = 1 and j = 0. The bus lamp alone decides whether this press means on or
  // off; the arrow is not consulted.
  const int k = lite != 0 ? 1 : 0;
  const int j = 1 - k;
  GameObject* lamp = static_cast<std::size_t>(k) < IndicatorLights.size() ? IndicatorLights[k] : nullptr;
  if (lamp && lamp->active_in_hierarchy()) {
    set_indicator(k, false);
  } else {
    set_indicator(k, true);
    set_indicator(j, false);
  }
}

void Light_system::BothIndicator() {
  set_indicator(0, false);
  set_indicator(1, false);
  if (click) {
    click = false;
    return;
  }
  set_indicator(0, true);
  set_indicator(1, true);
  click = true;
}

void Light_system::headLightFunction() {
  if (headLight) headLight->set_active(!headLight->active_in_hierarchy());
}

}  // namespace cb
