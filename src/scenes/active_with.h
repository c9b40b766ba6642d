#pragma once
// Keeps another object active exactly while this one is active in the hierarchy: a level's
// traffic lives under the scene's traffic root (which weak devices switch off as a whole), yet
// drives only while its own level is the one played.

#include "platform/component.h"

namespace cb {
class GameObject;
}

namespace cb::scenes {

class ActiveWith : public Behaviour {
 public:
  GameObject* follower = nullptr;  ///< switched on and off with this behaviour's object

  void on_enabled() override;
  void on_disabled() override;
};

}  // namespace cb::scenes
