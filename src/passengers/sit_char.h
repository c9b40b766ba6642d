#pragma once
// A seat inside the bus of mode one: the shared seat on PlayerScript's handshake and SitChar::Count.

#include "passengers/seat_trigger.h"
#include "platform/process_state.h"

namespace cb {

class SitChar : public SeatTrigger {
 public:
  /// Passengers seated towards the current boarding target. Never reset at level start, so it
  /// carries over a restart.
  static inline int Count = 0;
  /// Back to the zero state of a fresh process (tests).
  static void reset_statics();

  SitChar();
};
CITYBUS_PROCESS_RESET(SitChar, &SitChar::reset_statics);

}  // namespace cb
