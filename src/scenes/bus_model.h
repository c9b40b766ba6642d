#pragma once
// The looks of the four buses, built from the palette's parts: a hollow shell (skirt, window
// bands, roof), glass you see the lit interior and the seats through, bumpers, lamps, mirrors and
// wheels that roll and steer. Each kind has its own shape: the city bus long and low with two
// doors, the minibus short and tall with a bonnet, the coach high with luggage bays, the
// double-decker with two window bands and its stairs. Paint comes from one material per bus
// ("<name> paint") and one stripe, so a garage can repaint a bus by repainting those.

#include "scenes/bus_specs.h"

#include <string>

namespace cb {
class GameObject;
class VehicleController;
}  // namespace cb

namespace cb::scenes {

class Palette;

enum class BusKind { City, Mini, Coach, DoubleDecker };

/// The kind of bus `index` (0 to 3) is.
BusKind bus_kind(int index);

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

/// The name of the paint material of `bus`, which repaints the whole body.
std::string paint_name(const BusSpec& bus);

/// Hangs the shell, glass, interior and fittings of `bus` on `body`.
void add_bus_shell(GameObject& body, const BusSpec& bus, BusKind kind, Palette& palette);

/// The wheels under `bus` ("Wheels", "Wheel 1 Left" at the front axle, ...), each turned by a
/// WheelSpin that follows `vehicle`; the front ones steer.
void add_wheels(GameObject& bus, const BusSpec& size, BusKind kind, VehicleController& vehicle, Palette& palette);

}  // namespace cb::scenes
