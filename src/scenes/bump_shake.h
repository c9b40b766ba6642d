#pragma once
// Shakes the driving camera whenever the bus it follows bumps into something, harder the harder
// the hit.

#include "platform/component.h"

#include <cstdint>

namespace cb {

class VehicleCamera;

namespace scenes {

class BumpShake : public Behaviour {
 public:
  VehicleCamera* camera = nullptr;

  void on_update() override;

 private:
  const void* bus_ = nullptr;  // the bus counted last, so a new target starts from its own count
  std::uint32_t seen_ = 0;
};

}  // namespace scenes
}  // namespace cb
