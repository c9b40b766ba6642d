#pragma once
// A road wheel that rolls with the bus's speed and, at the front, turns with its steering.

#include "platform/component.h"

namespace cb {

class VehicleController;

class WheelSpin : public Behaviour {
 public:
  VehicleController* vehicle = nullptr;
  float radius = 0.45f;          ///< m
  bool steers = false;           ///< a front wheel
  float full_lock_degrees = 30.0f;

  void on_update() override;
  /// Radians turned about the axle so far.
  float roll() const { return roll_; }

 private:
  float roll_ = 0.0f;
};

}  // namespace cb
