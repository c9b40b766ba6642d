#pragma once
// The driving fuel gauge on the HUD. Every frame while it is active the fuel amount falls by a
// fixed step (per frame, not per second); at 5 % or less it opens the running level controller's
// fuel panel instead. The amount is static so that both gauges and the fuel purchases share it;
// a gauge starting with a new level scene fills the tank.

#include "platform/component.h"
#include "platform/process_state.h"

namespace cb {

class Image;

class fuelbar : public Behaviour {
 public:
  /// Fuel amount, 0 to the tank size.
  static inline float health = 0.0f;
  /// The driving gauge's last fill fraction; the fuel panel's gauge starts from it.
  static inline float Gethealth = 0.0f;
  /// Back to the zero state of a fresh process (tests).
  static void reset_statics();

  /// Fuel burnt each frame the gauge runs.
  static constexpr float kDrainPerFrame = 0.003f;
  /// At this fill or less the fuel panel opens and the drain stops.
  static constexpr float kLowFuel = 0.05f;

  float maxhealth = 100.0f;    ///< tank size
  Image* healthBar = nullptr;  ///< the gauge: its own image, found when the scene starts

  void on_start() override;
  void on_update() override;
};
CITYBUS_PROCESS_RESET(fuelbar, &fuelbar::reset_statics);

}  // namespace cb
