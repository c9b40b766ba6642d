#include "scenes/bus_seats.h"

#include "passengers/sit_char.h"
#include "platform/object.h"
#include "platform/physics.h"
#include "scenes/figure_prefab.h"
#include "scenes/palette.h"

#include <string>

namespace cb::scenes {

SeatParts add_seats(GameObject& bus, const BusSpec& dims, Palette& palette) {
  GameObject& furniture = bus.add_child("Seats");
  const auto seat_colour = palette.get("seat", {0.25f, 0.25f, 0.30f, 1.0f});
  for (std::size_t i = 0; i < kSeatCount; ++i)
    add_mesh(furniture, Shape::Box, {0.45f, 0.5f, 0.5f}, seat_position(dims, i) + glm::vec3(0.0f, 0.25f, -0.1f),
             seat_colour);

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
    seat.add<SitChar>();
    add_figure(seat, passenger + " Seated", palette, clothes_for(passenger), FigurePose::Seated, false);
    parts.triggers.push_back(&seat);
  }
  return parts;
}

}  // namespace cb::scenes
