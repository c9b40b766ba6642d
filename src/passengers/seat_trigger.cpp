#include "passengers/seat_trigger.h"

#include "platform/scene_refs.h"
#include "platform/object.h"
#include "platform/physics.h"

#include <string>

namespace cb {

void SeatTrigger::on_trigger_enter(BoxCollider& other) {
  // A taken seat has its collider off. Events of one physics step are dispatched after it, so a
  // passenger with several colliders could still knock twice: the seat is counted only once.
  if (auto* own = object().get<BoxCollider>(); own && !own->enabled()) return;
  GameObject& passenger = other.object();
  const std::string& seat = object().name();
  for (std::string_view name : kPassengers) {
    if (passenger.name() != name) continue;
    if (seat != std::string(name) + std::string(kSeatSuffix)) continue;
    take_seat(passenger);
    return;  // the seat is taken now; no other pair can match
  }
}

void SeatTrigger::take_seat(GameObject& passenger) {
  int& count = *handshake_.seated;
  ++count;
  if (auto* own = object().get<BoxCollider>()) own->set_enabled(false);
  passenger.set_active(false);
  scene_refs::set_active(scene_refs::first_child(&object()), true);
  if (count >= *handshake_.target) {
    if (StopController* stop = handshake_.running ? handshake_.running() : nullptr) stop->AfterCharSit();
    count = 0;
  }
}

}  // namespace cb
