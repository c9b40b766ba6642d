/*
 * Turns one control group on and the other off by whether the shared control type is 2, skipping
 * null groups.
 */
#include "platform/mobile_controls.h"

#include "platform/object.h"
#include "platform/vehicle_controller.h"

namespace cb {

void MobileControls::apply() {
  const bool wheel = VehicleController::mobile_control_type == 2;
  if (steering_wheel_controls) steering_wheel_controls->set_active(wheel);
  if (button_controls) button_controls->set_active(!wheel);
}

}  // namespace cb
