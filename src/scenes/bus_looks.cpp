/*
 * Supplies what a bus wears: stock textures for materials that have none, item art lists in which
 * place equals item number, and the saved choices at game start. dress_buses_from_saved goes
 * through bus_look for each bus, so the stock art is in place before the saved choices are applied
 * over it.
 */
#include "scenes/bus_looks.h"

#include "garage/garage_catalogue.h"
#include "garage/saved_looks.h"
#include "platform/art_library.h"
#include "platform/render.h"
#include "scenes/bus_specs.h"
#include "scenes/company_profile_panels.h"
#include "scenes/garage_art.h"

#include <algorithm>
#include <string>

namespace cb::scenes {

namespace {

// Calls name with 0 up to count - 1, so an entry's place is its item number; a count of 0 gives an
// empty list.
template <class F>
std::vector<std::string> names(int count, F name) {
  std::vector<std::string> out;
  for (int i = 0; i < count; ++i) out.push_back(name(i));
  return out;
}

}  // namespace

BusMaterialSet& bus_look(int bus) {
  // Whichever scene dresses a bus first puts the art it wears into the library.
  garage_art::build_garage_art(ArtLibrary::shared());
  BusMaterialSet& set = bus_materials(bus);
  // Only an empty texture is filled, so a later call, such as the one in build_bus, keeps a skin
  // or seat already put on.
  for (Material* m : {set.body.get(), set.body_garage.get()})
    if (m->main_texture.empty()) m->main_texture = garage_art::skin_texture(std::clamp(bus, 0, kBusCount - 1), 0);
  for (Material* m : {set.seat.get(), set.seat_garage.get()})
    if (m->main_texture.empty()) m->main_texture = garage_art::seat_texture(0);
  return set;
}

std::vector<std::string> bus_skin_textures(int bus) {
  return names(garage::kSkins, [bus](int i) { return garage_art::skin_texture(bus, i); });
}
std::vector<std::string> bus_seat_textures() { return names(garage::kSeats, garage_art::seat_texture); }
std::vector<std::string> tyre_sprites() { return names(garage::kTyres, garage_art::tyre_sprite); }
std::vector<std::string> rim_sprites() { return names(garage::kRims, garage_art::rim_sprite); }
std::vector<std::string> logo_sprites() { return names(garage::kLogos, garage_art::logo_sprite); }
// The profile's company logos, in its order: the bus shows the one the player saved.
std::vector<std::string> company_logos() {
  // The names count from 1 while the list counts from 0, so entry 0 is logo_1.
  return names(kCompanyLogoCount, [](int i) { return "logo_" + std::to_string(i + 1); });
}

void dress_buses_from_saved(const KeyValueStore& store) {
  for (int bus = 0; bus < garage::kSavedBuses; ++bus) {
    BusMaterialSet& m = bus_look(bus);
    garage::BusLookRefs refs;
    refs.body = m.body.get();
    refs.body_garage = m.body_garage.get();
    refs.seat = m.seat.get();
    refs.seat_garage = m.seat_garage.get();
    refs.skins = bus_skin_textures(bus);
    refs.seats = bus_seat_textures();
    refs.white = garage_art::white_texture(bus);
    garage::apply_saved_looks(store, bus, refs);
  }
}

}  // namespace cb::scenes
