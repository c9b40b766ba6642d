#include "level/fuelbar.h"

#include "level/running_level.h"
#include "platform/object.h"
#include "platform/ui.h"

namespace cb {

void fuelbar::reset_statics() {
  health = 0.0f;
  Gethealth = 0.0f;
}

void fuelbar::on_start() {
  healthBar = object().get<Image>();
  health = maxhealth;
}

void fuelbar::on_update() {
  // A tank without size reads empty rather than dividing by zero.
  const float fill = maxhealth > 0.0f ? health / maxhealth : 0.0f;
  if (healthBar) healthBar->fill_amount = fill;
  Gethealth = fill;
  if (fill <= kLowFuel) {
    running_level::FuelPanelActive();
    return;
  }
  health -= kDrainPerFrame;
}

}  // namespace cb
