#pragma once
// A seat inside the bus, as both modes have it. Its object is named after its passenger plus
// " Tri" and carries the seat's trigger collider; its first child is the seated figure. A passenger
// who walks into the seat of their own name is swapped for the seated figure and counted; the
// passenger that reaches the stop's boarding target ends the boarding. `SitChar` (mode one) and
// `SitChar1` (mode two) differ only in the handshake (and so the counter) they use.

#include "passengers/stop_controller.h"
#include "platform/component.h"

#include <array>
#include <string_view>

namespace cb {

class SeatTrigger : public Behaviour {
 public:
  /// The passenger names, in the order they are tested; each seat is named name + " Tri".
  static constexpr std::array<std::string_view, 17> kPassengers{
      "Girl_11", "Girl_22", "Girl_33", "Girl_44", "Girl_55", "Girl_66", "Girl_77", "Man_11", "Man_22",
      "Man_33",  "Man_44",  "Man_55",  "Man_66",  "Man_77",  "Man_88",  "Man_99",  "Man_00"};
  /// Suffix of a seat trigger's name after its passenger's name.
  static constexpr std::string_view kSeatSuffix = " Tri";

  void on_trigger_enter(BoxCollider& other) override;

 protected:
  explicit SeatTrigger(StopHandshake handshake) : handshake_(handshake) {}

 private:
  void take_seat(GameObject& passenger);

  StopHandshake handshake_;
};

}  // namespace cb
