#include "scenes/bus_seats.h"

#include "passengers/sit_char.h"
#include "passengers/sit_char1.h"
#include "platform/object.h"
#include "platform/physics.h"
#include "scenes/bus_model.h"
#include "scenes/figure_prefab.h"
#include "scenes/palette.h"

#include <string>

namespace cb::scenes {

GameObject& add_seat_furniture(GameObject& bus, const BusSpec& dims, const std::shared_ptr<Material>& cover,
                               Palette& palette) {
  GameObject& furniture = bus.add_child("Seats");
  const auto frame = palette.get(Role::Metal);
  // Cushion, a high back that shows through the windows, and a post under it.
  for (std::size_t i = 0; i < kSeatCount; ++i) {
    const glm::vec3 seat = seat_position(dims, i);
    const float lift = seat_lift(dims, seat);
    const glm::vec3 at = seat + glm::vec3(0.0f, lift, 0.0f);
    add_mesh(furniture, Shape::Box, {0.44f, 0.12f, 0.44f}, at + glm::vec3(0.0f, 0.44f, 0.0f), cover);
    add_mesh(furniture, Shape::Box, {0.44f, 0.72f, 0.08f}, at + glm::vec3(0.0f, 0.84f, -0.24f), cover);
    // On a wheel housing the post is a short foot on its top, clear of the wheel under it.
    const float post = lift > 0.0f ? 0.06f : 0.38f;
    add_mesh(furniture, Shape::Box, {0.06f, post, 0.06f}, at + glm::vec3(0.0f, 0.38f - post / 2.0f, 0.0f), frame);
  }
  return furniture;
}

SeatParts add_seats(GameObject& bus, const BusSpec& dims, Palette& palette, LayoutMode mode,
                    std::shared_ptr<Material> cover) {
  add_seat_furniture(bus, dims, cover ? cover : palette.get(Role::Seat), palette);

  SeatParts parts;
  GameObject& group = bus.add_child("Seated Passengers", false);
  parts.group = &group;
  for (std::size_t i = 0; i < kSeatCount; ++i) {
    const std::string passenger(SitChar::kPassengers[i]);
    GameObject& seat = group.add_child(passenger + std::string(SitChar::kSeatSuffix));
    seat.set_local_position(seat_position(dims, i));
    // A body of its own: the seat's trigger then belongs to the seat, not to the bus, so the
    // stop controller on the bus never hears the seats touching the bay or the finish.
    auto& body = seat.add<RigidBody>();
    body.kinematic = true;
    auto& collider = seat.add<BoxCollider>();
    collider.trigger = true;
    collider.size = kSeatTriggerSize;
    collider.center = kSeatTriggerCenter;
    if (mode == LayoutMode::One)
      seat.add<SitChar>();
    else
      seat.add<SitChar1>();
    GameObject& seated = add_figure(seat, passenger + " Seated", palette, clothes_for(passenger), FigurePose::Seated, false);
    seated.set_local_position(seated.local_position() + glm::vec3(0.0f, seat_lift(dims, seat_position(dims, i)), 0.0f));
    parts.triggers.push_back(&seat);
  }
  return parts;
}

}  // namespace cb::scenes
