#pragma once
// The bus conductor of mode one: the shared conductor on PlayerScript's handshake.

#include "passengers/stop_conductor.h"
#include "platform/process_state.h"

namespace cb {

class Conductor : public StopConductor {
 public:
  /// The running conductor, the one the stop controller talks to.
  static inline Conductor* Instance = nullptr;
  /// Back to the zero state of a fresh process (tests).
  static void reset_statics();

  Conductor();

  void on_created() override;
  void on_destroyed() override;
};
CITYBUS_PROCESS_RESET(Conductor, &Conductor::reset_statics);

}  // namespace cb
