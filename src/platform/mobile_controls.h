#pragma once
// Shows the on-screen driving controls that match VehicleController::mobile_control_type: the
// steering wheel for 2, the touch buttons for anything else (0). Checked every frame, so a new
// choice shows at once and stays for the rest of the run.

#include "platform/component.h"

namespace cb {

class GameObject;

class MobileControls : public Behaviour {
 public:
  GameObject* steering_wheel_controls = nullptr;  ///< shown for control type 2
  GameObject* button_controls = nullptr;          ///< shown for control type 0

  void on_start() override { apply(); }
  void on_update() override { apply(); }

 private:
  void apply();
};

}  // namespace cb
