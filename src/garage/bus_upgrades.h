#pragma once
// Makes the bought upgrade levels felt on the road. Each level adds a modest step to the bus:
// engine to its drive, top speed to its highway top speed (never past the road's limit), handling
// to how quickly the steering answers, nitro to a short burst of drive on the speed-boost button.
// Level 0 leaves the bus exactly as tuned.

#include "platform/component.h"

namespace cb {

class VehicleController;

class BusUpgrades : public Behaviour {
 public:
  /// Share added per level to each upgraded value.
  static constexpr float kStepPerLevel = 0.03f;
  /// Town limit: holds exactly whatever the top-speed level.
  static constexpr float kTownLimitKmh = 45.0f;
  /// The road's highway limit: a raised top speed stops here.
  static constexpr float kHighwayLimitKmh = 120.0f;
  /// How long a nitro burst lasts.
  static constexpr float kNitroSeconds = 3.0f;

  VehicleController* vehicle = nullptr;
  int bus = 0;  ///< whose upgrade keys to read, 0 to 3

  /// Reads the levels and tunes the vehicle.
  void on_start() override;
  /// The speed-boost button: a nitro burst when nitro is upgraded, nothing at level 0.
  void Nitro();

  /// 1 + kStepPerLevel × level, for a level read from saved data (clamped to 0..10).
  static float factor(int level);

 private:
  int nitro_level_ = 0;
};

}  // namespace cb
