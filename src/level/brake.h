#pragma once
// The brake pedal: pressed, the selected bus is held by a high drag and its brake lights come on;
// released, it rolls freely again and the lights go out.

#include "platform/component.h"
#include "state/game_facts.h"

#include <vector>

namespace cb {

class GameObject;

class brake : public Behaviour {
 public:
  static constexpr float kBrakeDrag = facts::kBrakingDrag;
  static constexpr float kFreeDrag = facts::kDrivingDrag;

  std::vector<GameObject*> Car;          ///< the four buses, index = bus number
  std::vector<GameObject*> BrakeLights;  ///< each bus's brake lights

  void BrakeStart();
  void BrakeEnd();

 private:
  void apply(float drag, bool lights);
};

}  // namespace cb
