/*
 * Hands the shared walker mode two's handshake, pointers to PlayerScriptMode2's statics.
 */
#include "passengers/character_move_m2.h"

#include "passengers/player_script_mode2.h"

namespace cb {

CharacterMoveM2::CharacterMoveM2() : WaitingPassenger(PlayerScriptMode2::stop_handshake()) {}

}  // namespace cb
