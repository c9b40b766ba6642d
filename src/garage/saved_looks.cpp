/*
 * Rebuilds a bus's look from the store, with the paint index deciding first. Non-zero tints the
 * white texture, and zero falls back to the saved skin under the neutral tint. Both body materials
 * go through dress, while the seat materials change only their texture.
 */
#include "garage/saved_looks.h"

#include "garage/garage_catalogue.h"
#include "platform/key_value_store.h"
#include "platform/render.h"
#include "state/saved_keys.h"

namespace cb::garage {

namespace {

// An empty texture name keeps the present texture, but the tint is still written, with alpha
// forced to 1 in `color`.
void dress(Material* m, const std::string& texture, const glm::vec4& tint) {
  if (!m) return;
  if (!texture.empty()) m->main_texture = texture;
  m->set_color("_Color", tint);
  m->color = glm::vec4(glm::vec3(tint), 1.0f);
}

std::string at(const std::vector<std::string>& list, int index) {
  return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(index)] : std::string();
}

}  // namespace

void apply_saved_looks(const KeyValueStore& store, int bus, const BusLookRefs& refs) {
  if (bus < 0 || bus >= kSavedBuses) return;
  // Keys count buses from 1, so bus 0 reads colorZ(1).
  const int color = saved_index(store, keys::colorZ(bus + 1), kColors);
  if (color != 0) {
    const glm::vec4 t = tint(color).value_or(neutral_tint());
    dress(refs.body, refs.white, t);
    dress(refs.body_garage, refs.white, t);
  } else {
    const std::string skin = at(refs.skins, saved_index(store, keys::skinZ(bus + 1), static_cast<int>(refs.skins.size())));
    dress(refs.body, skin, neutral_tint());
    dress(refs.body_garage, skin, neutral_tint());
  }
  const std::string seat = at(refs.seats, saved_index(store, keys::seatZ(bus + 1), static_cast<int>(refs.seats.size())));
  for (Material* m : {refs.seat, refs.seat_garage})
    if (m && !seat.empty()) m->main_texture = seat;
}

}  // namespace cb::garage
