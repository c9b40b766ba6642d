#pragma once
// Points the driving camera and the minimaps at the bus the player chose, before anything starts.

#include "platform/component.h"

#include <vector>

namespace cb {

class GameObject;
class VehicleCamera;

namespace scenes {

class SelectedBusView : public Behaviour {
 public:
  VehicleCamera* camera = nullptr;
  std::vector<GameObject*> buses;  ///< index = bus number

  void on_created() override;
};

}  // namespace scenes
}  // namespace cb
