#pragma once
// The selected bus's marker for the minimap: every frame it stands above the bus at a fixed
// height, turned only by the bus's heading, so the map shows where the bus is and which way it
// faces however the bus pitches, rolls or climbs.

#include "platform/component.h"

#include <vector>

namespace cb {

class GameObject;

class TractorPoint : public Behaviour {
 public:
  static constexpr float kHeight = 75.0f;  ///< world height of the marker, m

  std::vector<GameObject*> Bus;  ///< the scene's buses, index = bus number

  void on_update() override;
};

}  // namespace cb
