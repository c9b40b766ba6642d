#pragma once
// The bus materials as the scenes use them (with the stock art on first use), the lists of item
// art each bus offers in the garage's order, and the dressing from saved choices at game start.

#include "garage/bus_materials.h"

#include <string>
#include <vector>

namespace cb {
class KeyValueStore;
}  // namespace cb

namespace cb::scenes {

/// Bus `bus`'s materials, wearing the stock skin and seats until something else is put on them;
/// the garage's art is painted on the first call.
BusMaterialSet& bus_look(int bus);

/// Skin textures of bus `bus`, index = skin number (0 stock).
std::vector<std::string> bus_skin_textures(int bus);
/// Seat textures, index = seat number (0 stock).
std::vector<std::string> bus_seat_textures();
std::vector<std::string> tyre_sprites();
std::vector<std::string> rim_sprites();
std::vector<std::string> logo_sprites();
std::vector<std::string> company_logos();

/// At game start: the saved skin, seat and paint of buses 0 to 2 on their materials.
void dress_buses_from_saved(const KeyValueStore& store);

}  // namespace cb::scenes
