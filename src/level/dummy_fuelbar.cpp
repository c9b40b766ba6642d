/*
 * Animates pending refill requests by raising the static fill fraction it shares with the driving
 * gauge.
 */
#include "level/dummy_fuelbar.h"

#include "level/fuelbar.h"
#include "level/running_level.h"
#include "platform/object.h"
#include "platform/ui.h"

namespace cb {

void dummyfuelbar::on_enabled() {
  // Must come before show, which writes through this pointer.
  healthBar = object().get<Image>();
  show(fuelbar::Gethealth);
}

void dummyfuelbar::on_update() {
  const RefillFlags flags = running_level::refill_flags();
  const struct {
    bool* flag;
    float mark;
  } requests[] = {{flags.full, 1.0f}, {flags.half, 0.5f}, {flags.quarter, 0.25f}};
  for (const auto& r : requests) {
    if (!r.flag || !*r.flag) continue;
    // From 0.05, a quarter request takes about twenty steps of 0.01 to reach 0.25.
    if (fill_ >= r.mark) {
      *r.flag = false;
    } else {
      // The gauge trails the shared value by one frame.
      show(fuelbar::Gethealth);
      fuelbar::Gethealth += kRisePerFrame;
    }
  }
}

void dummyfuelbar::show(float fill) {
  fill_ = fill;
  if (healthBar) healthBar->fill_amount = fill;
}

}  // namespace cb
