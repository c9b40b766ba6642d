/*
 * Binds the shared seat to mode two's handshake and zeroes its separate counter.
 */
#include "passengers/sit_char1.h"

#include "passengers/player_script_mode2.h"

namespace cb {

void SitChar1::reset_statics() { Countm2 = 0; }

SitChar1::SitChar1() : SeatTrigger(PlayerScriptMode2::stop_handshake()) {}

}  // namespace cb
