#pragma once
// The pools of light the street lights throw on the road: faint under the day's sun, strong when
// the scene's light is dim (night, a storm). One behaviour per level scene shades the pools'
// shared material from the scene's light colour each frame.

#include "platform/component.h"

#include <memory>

namespace cb {
struct Material;
}

namespace cb::scenes {

class LightPools : public Behaviour {
 public:
  // Each of a pool's three stacked discs: its middle shows about 2.6 times as strongly.
  static constexpr float kDayAlpha = 0.04f;    ///< under full daylight
  static constexpr float kNightAlpha = 0.28f;  ///< with no daylight at all

  std::shared_ptr<Material> pool;  ///< the pools' shared material

  void on_update() override;
  /// How strongly a pool shows under a scene light of brightness `daylight` (0 to 1).
  static float alpha_for(float daylight);
};

}  // namespace cb::scenes
