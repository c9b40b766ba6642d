#pragma once
// The bus's brake lights follow its braking, whatever brakes it: the brake key, a gamepad's
// trigger, the on-screen brake control or the autoplay driver (all reach the bus as its driving
// input's brake), the handbrake, and the on-screen brake pedal or a stop, which hold the bus by
// its drag. Braking to reverse is reversing, not braking: the lights go out once it rolls back.

#include "platform/component.h"

namespace cb {

class GameObject;
class VehicleController;

class BrakeLamps : public Behaviour {
 public:
  VehicleController* vehicle = nullptr;  ///< the bus's controller, on the same bus
  GameObject* lights = nullptr;          ///< the lamps shown while braking

  /// Whether the bus brakes now.
  bool braking() const;
  void on_update() override;
};

}  // namespace cb
