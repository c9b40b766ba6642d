/*
 * Binds the shared seat to mode one's handshake and zeroes its counter.
 */
#include "passengers/sit_char.h"

#include "passengers/player_script.h"

namespace cb {

void SitChar::reset_statics() { Count = 0; }

SitChar::SitChar() : SeatTrigger(PlayerScript::stop_handshake()) {}

}  // namespace cb
