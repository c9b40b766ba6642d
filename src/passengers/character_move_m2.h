#pragma once
// A passenger waiting at the stop of mode two: the shared walker on PlayerScriptMode2::Move.

#include "passengers/waiting_passenger.h"

namespace cb {

class CharacterMoveM2 : public WaitingPassenger {
 public:
  CharacterMoveM2();
};

}  // namespace cb
