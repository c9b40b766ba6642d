#pragma once
// A passenger leaving the bus at the finish: it vanishes when it reaches the drop-off zone.

#include "platform/component.h"

#include <string_view>

namespace cb {

class dropstop : public Behaviour {
 public:
  /// Tag of the drop-off zone's trigger volume.
  static constexpr std::string_view kZoneTag = "dropstop";

  void on_trigger_enter(BoxCollider& other) override;
};

}  // namespace cb
