#pragma once
// A passenger waiting at the stop of mode one: the shared walker on PlayerScript::Move.

#include "passengers/waiting_passenger.h"

namespace cb {

class CharacterMove : public WaitingPassenger {
 public:
  CharacterMove();
};

}  // namespace cb
