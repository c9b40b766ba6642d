#pragma once
// The menu's bus browser stage: a camera and the four buses on a turntable that turns slowly, one
// shown at a time (bus 0 as authored). Each is the model the levels drive, built by the same
// pieces (shell, cab, wheels, door, seats) and dressed as the player saved it; models only: no
// physics, no vehicle.

#include "platform/component.h"

#include <glm/glm.hpp>

#include <vector>

namespace cb {
class GameObject;
class GameplayBusDesign;
class Scene;
}  // namespace cb

namespace cb::scenes {

/// Turns its object about the vertical at a steady rate of engine time.
class Turntable : public Behaviour {
 public:
  float degrees_per_second = 12.0f;
  float degrees = 0.0f;  ///< the turn now

  void on_update() override;
};

/// Frames the bus shown: far enough back that the whole of it, turning, stays clear of the
/// menu's buttons and cards; it glides when another bus comes on.
class ShowroomCamera : public Behaviour {
 public:
  std::vector<GameObject*> models;  ///< index = bus number
  float glide_per_second = 4.0f;

  /// Where the camera stands for bus `bus`.
  static glm::vec3 eye_for(int bus);
  void on_start() override;
  void on_update() override;

 private:
  int shown() const;
};

struct BusShowroom {
  GameObject* stage = nullptr;        ///< the turntable and the buses on it
  std::vector<GameObject*> models;    ///< index = bus number; the first active, the others not
};

BusShowroom build_bus_showroom(Scene& scene);

/// Puts the saved dress on again each time its bus is shown (after the garage sold something).
class ShowroomDress : public Behaviour {
 public:
  GameplayBusDesign* design = nullptr;

  void on_enabled() override;
};

}  // namespace cb::scenes
