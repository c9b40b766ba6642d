#pragma once
// Keeps the HUD's gauges in step with the bus the player drives: the speedometer dial's arc and
// its "R" while reversing, the fuel gauge's colour (amber below a quarter of a tank, red and
// blinking below a tenth), and the mirror's frame while the mirror is on.

#include "platform/component.h"

#include <glm/glm.hpp>

#include <vector>

namespace cb {
class Dial;
class GameObject;
class fuelbar;
class Icon;
class Image;
class Text;
}  // namespace cb

namespace cb::scenes {

class HudGauges : public Behaviour {
 public:
  static constexpr glm::vec4 kFuelFull{0.3f, 0.85f, 0.4f, 1.0f};
  static constexpr glm::vec4 kFuelLow{1.0f, 0.7f, 0.1f, 1.0f};
  static constexpr glm::vec4 kFuelEmpty{0.95f, 0.2f, 0.15f, 1.0f};

  std::vector<GameObject*> buses;  ///< index = bus number
  Dial* dial = nullptr;
  Text* gear = nullptr;   ///< "R" while the bus rolls backwards
  Image* fuel = nullptr;    ///< the driving fuel gauge
  fuelbar* tank = nullptr;  ///< what the gauge shows, read as it stands this frame
  std::vector<GameObject*> mirrors;  ///< each bus's rear-mirror camera
  GameObject* mirror_frame = nullptr;  ///< shown while the driven bus's mirror is on
  /// The engine button's icon, amber while the engine is off (the first thing to press), white once
  /// it runs; `engine_on` is the mode's engine flag.
  Icon* engine_icon = nullptr;
  const bool* engine_on = nullptr;

  void on_update() override;

  /// The gauge's colour for a tank `fill` (0..1) at real time `t` seconds.
  static glm::vec4 fuel_colour(float fill, double t);
};

}  // namespace cb::scenes
