/*
 * Hands out the four repaintable materials of each bus from one table that lasts for the whole
 * run. A set is filled the first time its bus is asked for, and later calls return the same set,
 * so repaints persist until reset_bus_materials(). Callers get a reference into the table, not a
 * copy.
 */
#include "garage/bus_materials.h"

#include "garage/garage_catalogue.h"
#include "platform/render.h"

#include <algorithm>
#include <array>
#include <string>

namespace cb {

namespace {

std::array<BusMaterialSet, garage::kBusCount>& sets() {
  static std::array<BusMaterialSet, garage::kBusCount> all;
  return all;
}

std::shared_ptr<Material> fresh(std::string name) {
  auto m = std::make_shared<Material>();
  m->name = std::move(name);
  const glm::vec4 neutral = garage::neutral_tint();
  m->set_color("_Color", neutral);
  // This colour is forced opaque, while "_Color" keeps the tint's own alpha.
  m->color = glm::vec4(glm::vec3(neutral), 1.0f);
  return m;
}

}  // namespace

BusMaterialSet& bus_materials(int bus) {
  const int b = std::clamp(bus, 0, garage::kBusCount - 1);
  BusMaterialSet& set = sets()[static_cast<std::size_t>(b)];
  // The body stands for the whole set: all four materials are made together, so one check is
  // enough.
  if (!set.body) {
    const std::string prefix = "bus " + std::to_string(b);
    set.body = fresh(prefix + " body");
    set.body_garage = fresh(prefix + " body in the garage");
    set.seat = fresh(prefix + " seats");
    set.seat_garage = fresh(prefix + " seats in the garage");
    // A seat is small: its cover's whole pattern shows on it.
    set.seat->texture_scale = set.seat_garage->texture_scale = 8.0f;
  }
  return set;
}

void reset_bus_materials() {
  // Emptied sets are made anew on the next request; materials still held elsewhere live on, apart
  // from the table.
  for (BusMaterialSet& s : sets()) s = {};
}

}  // namespace cb
