#pragma once
// Puts the saved skin, seat cover and paint of a bus back on its materials. The garage's own
// operations restore saved choices only when a panel is left; this runs when the game starts, so
// a restart keeps the bus the player dressed.

#include <string>
#include <vector>

namespace cb {

class KeyValueStore;
struct Material;

namespace garage {

struct BusLookRefs {
  Material* body = nullptr;         ///< worn body material
  Material* body_garage = nullptr;  ///< body as the garage shows it
  Material* seat = nullptr;
  Material* seat_garage = nullptr;
  std::vector<std::string> skins;   ///< index = skin number
  std::vector<std::string> seats;   ///< index = seat number
  std::string white;                ///< plain body under paints
};

/// Bus `bus` (0 to 2; others are not saved and are left alone) as its saved choices say: the
/// paint over the white body when a colour is applied, else the skin with the neutral tint; the
/// seat cover. Out-of-range values show the stock item.
void apply_saved_looks(const KeyValueStore& store, int bus, const BusLookRefs& refs);

}  // namespace garage
}  // namespace cb
