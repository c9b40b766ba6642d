#pragma once
// The materials the garage repaints, one set per bus for the whole run: the worn body and seats
// (the level's bus wears them) and the garage's own copies, which previews change alone.

#include "platform/process_state.h"

#include <memory>

namespace cb {

struct Material;

struct BusMaterialSet {
  std::shared_ptr<Material> body;         ///< worn: the level's bus, and the garage after an apply
  std::shared_ptr<Material> body_garage;  ///< as the garage shows it
  std::shared_ptr<Material> seat;
  std::shared_ptr<Material> seat_garage;
};

/// Bus `bus`'s materials (0 to 3; others clamp), made on first use with the neutral tint.
BusMaterialSet& bus_materials(int bus);
/// Forgets every change, as a fresh start (tests).
void reset_bus_materials();
CITYBUS_PROCESS_RESET(BusMaterials, &reset_bus_materials);

}  // namespace cb
