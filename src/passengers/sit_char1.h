#pragma once
// A seat inside the bus of mode two: the shared seat on PlayerScriptMode2's handshake and
// SitChar1::Countm2.

#include "passengers/seat_trigger.h"
#include "platform/process_state.h"

namespace cb {

class SitChar1 : public SeatTrigger {
 public:
  /// Passengers seated towards mode two's boarding target; never reset at level start.
  static inline int Countm2 = 0;
  /// Back to the zero state of a fresh process (tests).
  static void reset_statics();

  SitChar1();
};
CITYBUS_PROCESS_RESET(SitChar1, &SitChar1::reset_statics);

}  // namespace cb
