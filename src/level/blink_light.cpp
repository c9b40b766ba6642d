#include "level/blink_light.h"

#include "platform/object.h"

namespace cb {

// The deactivation that ends the loop also stops this sequence.
void BlinkLight::on_enabled() { start_routine(Blink()); }

void BlinkLight::set_lit(bool lit) {
  if (GameObject* lamp = object().child(0)) lamp->set_active(lit);
}

Routine BlinkLight::Blink() {
  for (;;) {
    set_lit(true);
    co_await wait_game{kHalfPeriod};
    set_lit(false);
    co_await wait_game{kHalfPeriod};
  }
}

}  // namespace cb
