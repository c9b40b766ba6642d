#pragma once
// On a traffic car that follows its path: the car stops while the player's bus stands in its way
// ahead, and drives on once the way is clear, instead of driving into the bus. While it waits its
// child at index 2 (brake lights) shows in place of the child at index 1, as a waiting car shows.

#include "platform/component.h"

#include <vector>

namespace cb {

class GameObject;

class TrafficGap : public Behaviour {
 public:
  std::vector<GameObject*> Bus;  ///< the four buses, index = bus number
  float lookAhead = 14.0f;       ///< metres ahead of the car's centre it keeps clear
  float halfWidth = 1.5f;        ///< metres to each side of its line it keeps clear

  void on_update() override;
  /// True while this car waits for the bus.
  bool waiting() const { return waiting_; }

 private:
  bool waiting_ = false;
};

}  // namespace cb
