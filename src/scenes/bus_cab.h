#pragma once
// The driver's cab, the same in every bus and built with its shell: the console under the
// windscreen with the speedometer and the fuel dial in their hood, the steering wheel on its
// column, a dark frame round the windscreen, the inside mirror over it and a mirror on an arm
// ahead of each front corner, and the driver's seat. It is laid out from the driver's eye, so the
// cabin camera sees the wheel and the dials low in the picture and the road over them. In a level
// CabInstruments turns the wheel with the steering and the needle with the speed; in the garage
// and the showroom they rest.

#include "platform/component.h"
#include "scenes/bus_model.h"

#include <glm/glm.hpp>

namespace cb {
class GameObject;
class VehicleController;
}  // namespace cb

namespace cb::scenes {

class Palette;

/// The driver's eye in the bus's frame: where the cabin camera sits.
glm::vec3 driver_eye(BusKind kind, const BusSpec& bus);

/// Builds the cab on `body` (add_bus_shell does).
CabParts add_cab(GameObject& body, const BusSpec& bus, BusKind kind, Palette& palette);

class CabInstruments : public Behaviour {
 public:
  VehicleController* vehicle = nullptr;
  GameObject* steering_wheel = nullptr;
  GameObject* speed_needle = nullptr;
  float wheel_lock_degrees = 450.0f;  ///< the steering wheel's turn at full lock, each way
  float dial_top_kmh = 120.0f;        ///< the speed at the end of the dial's sweep

  void on_update() override;
};

/// Sweeps the wiper arms (its object's children, each turning about its own z at its pivot)
/// across the windscreen while it is shown.
class WiperSweep : public Behaviour {
 public:
  float period_seconds = 1.4f;
  float sweep_degrees = 95.0f;  ///< from lying flat towards the door side to past upright

  /// Lays the arms flat, as they rest.
  void rest();
  void on_update() override;

 private:
  void pose(float degrees);
  double phase_ = 0.0;
};

/// Puts a CabInstruments on `body` that follows `vehicle`.
CabInstruments& drive_cab(GameObject& body, const CabParts& cab, VehicleController& vehicle);

}  // namespace cb::scenes
