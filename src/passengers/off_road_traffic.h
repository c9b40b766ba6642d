#pragma once
// A car waiting to pull out of a side road or a driveway: while the player's bus is inside the
// car's trigger volume (reaching over the road ahead of it) the car's path follower is off, so it
// stands, and its waiting child (index 2, brake and hazard lights) shows in place of its driving
// child (index 1). The moment the bus is out of the volume it drives on.

#include "platform/component.h"

#include <cstddef>
#include <string_view>

namespace cb {

class off_road_traffic : public Behaviour {
 public:
  static constexpr std::string_view kPlayerTag = "Player";
  static constexpr std::size_t kDrivingChild = 1;
  static constexpr std::size_t kWaitingChild = 2;

  void on_trigger_enter(BoxCollider& other) override;
  void on_trigger_exit(BoxCollider& other) override;

 private:
  void hold(bool waiting);
};

}  // namespace cb
