/*
 * Hands the shared walker mode one's handshake, pointers to PlayerScript's statics.
 */
#include "passengers/character_move.h"

#include "passengers/player_script.h"

namespace cb {

CharacterMove::CharacterMove() : WaitingPassenger(PlayerScript::stop_handshake()) {}

}  // namespace cb
