#pragma once
// A turning ornament (windmill sails, a shop sign, a fan): each frame the object turns about its
// own axes by `speed` degrees per second of game time, so it stops while the game is paused.

#include "platform/component.h"

namespace cb {

class Rotation : public Behaviour {
 public:
  bool x = false;      ///< turn about the local X axis
  bool y = false;      ///< turn about the local Y axis
  bool z = false;      ///< turn about the local Z axis
  float speed = 0.0f;  ///< degrees per second of game time

  void on_update() override;
};

}  // namespace cb
