#pragma once
// The looks of the four buses, built from the palette's parts: a hollow shell (skirt open over
// the wheel arches, window bands, roof), glass you see the lit interior and the seats through,
// bumpers, lamps, the driver's cab, wheel housings inside and wheels that roll and steer. The
// levels, the garage and the menu's showroom all build their buses from these pieces. Each kind
// has its own shape: the city bus long and low with two doors, the minibus short and tall with a
// bonnet, the coach high with luggage bays, the double-decker with two window bands and its
// stairs. Paint comes from one material per bus ("<name> paint") and one stripe, so a garage can
// repaint a bus by repainting those.

#include "scenes/bus_specs.h"

#include <string>
#include <vector>

namespace cb {
class GameObject;
class VehicleController;
}  // namespace cb

namespace cb::scenes {

class Palette;

enum class BusKind { City, Mini, Coach, DoubleDecker };

/// The kind of bus `index` (0 to 3) is.
BusKind bus_kind(int index);
/// The kind of the bus `bus` measures (one of bus_spec's four).
BusKind bus_kind(const BusSpec& bus);

/// Heights of a kind's shell, metres above the road.
struct BusShell {
  float floor;         ///< the passengers' floor
  float window_low;    ///< bottom of the (lower) window band
  float window_high;   ///< top of the (lower) window band
  float upper_low;     ///< double-decker: the upper band; 0 for the others
  float upper_high;
  float bonnet;        ///< metres of bonnet ahead of the windscreen (minibus)
};
BusShell bus_shell(BusKind kind, const BusSpec& bus);

/// The bottom of the windscreen: low on the city bus, deep on the coach.
float windscreen_low(BusKind kind, const BusShell& shell);

/// The name of the paint material of `bus`, which repaints the whole body.
std::string paint_name(const BusSpec& bus);

/// The moving parts of a bus's cab.
struct CabParts {
  GameObject* steering_wheel = nullptr;  ///< turns about its own z (the column)
  GameObject* speed_needle = nullptr;    ///< turns about its own z (the dial's axis)
};

/// Hangs the shell, glass, interior, cab and fittings of `bus` on `body`; returns the cab's
/// moving parts.
CabParts add_bus_shell(GameObject& body, const BusSpec& bus, BusKind kind, Palette& palette);

inline constexpr float kWheelRadius = 0.45f;
inline constexpr float kWheelArchTop = 0.95f;  ///< the top of a wheel arch, over the tyre

/// One road wheel's place in the bus's frame. Every bus stands on six: the coach on three axles,
/// the others on two with twin tyres at the rear (the inner pair).
struct WheelPlace {
  glm::vec3 at;
  int axle;     ///< 1 at the front
  bool left;
  bool inner;   ///< the inner tyre of a twin pair
  bool steers;
};
/// The six wheels, front axle first, outer tyres before inner ones.
std::vector<WheelPlace> wheel_places(BusKind kind, const BusSpec& bus);
/// A wheel's tyre, hub and the bar that shows it turning, on a new child of `wheels`.
GameObject& add_wheel(GameObject& wheels, std::string name, const WheelPlace& place, Palette& palette);

/// The wheels under `bus` ("Wheels", "Wheel 1 Left" at the front axle, ..., "Wheel 2 Left Inner"),
/// each turned by a WheelSpin that follows `vehicle` when there is one; the front ones steer.
void add_wheels(GameObject& bus, const BusSpec& size, BusKind kind, VehicleController* vehicle, Palette& palette);

/// What a seat at `seat` (a seat_position) stands on: 0 on the floor, or the height of the wheel
/// housing under it.
float seat_lift(const BusSpec& bus, const glm::vec3& seat);

/// A glazed leaf of the front door in its painted frame, as a new child `name` of `bus`: closed in
/// the opening, or open (slid out and back along the side).
GameObject& add_front_door(GameObject& bus, const BusSpec& dims, Palette& palette, std::string name, bool open,
                           bool active = true);

}  // namespace cb::scenes
