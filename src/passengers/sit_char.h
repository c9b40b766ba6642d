#pragma once
// A seat inside the bus of mode one. Its object is named after its passenger plus " Tri" and
// carries the seat's trigger collider; its first child is the seated figure. A passenger who
// walks into the seat of their own name is swapped for the seated figure and counted; the
// passenger that reaches the stop's boarding target ends the boarding.

#include "platform/component.h"
#include "platform/process_state.h"

#include <array>
#include <string_view>

namespace cb {

class SitChar : public Behaviour {
 public:
  /// The passenger names, in the order they are tested; each seat is named name + " Tri".
  static constexpr std::array<std::string_view, 17> kPassengers{
      "Girl_11", "Girl_22", "Girl_33", "Girl_44", "Girl_55", "Girl_66", "Girl_77", "Man_11", "Man_22",
      "Man_33",  "Man_44",  "Man_55",  "Man_66",  "Man_77",  "Man_88",  "Man_99",  "Man_00"};
  /// Suffix of a seat trigger's name after its passenger's name.
  static constexpr std::string_view kSeatSuffix = " Tri";

  /// Passengers seated towards the current boarding target. Never reset at level start, so it
  /// carries over a restart.
  static inline int Count = 0;
  /// Back to the zero state of a fresh process (tests).
  static void reset_statics();

  void on_trigger_enter(BoxCollider& other) override;

 private:
  void take_seat(GameObject& passenger);
};
CITYBUS_PROCESS_RESET(SitChar, &SitChar::reset_statics);

}  // namespace cb
