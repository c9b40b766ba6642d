#pragma once
// The bus conductor of mode two: the shared conductor on PlayerScriptMode2's handshake.

#include "passengers/stop_conductor.h"
#include "platform/process_state.h"

namespace cb {

class ConductorM2 : public StopConductor {
 public:
  /// The running conductor, the one the stop controller talks to.
  static inline ConductorM2* Instance = nullptr;
  /// Back to the zero state of a fresh process (tests).
  static void reset_statics();

  ConductorM2();

  /// As the shared conductor, and says so in the debug log.
  void Conductorchange() override;

  void on_created() override;
  void on_destroyed() override;
};
CITYBUS_PROCESS_RESET(ConductorM2, &ConductorM2::reset_statics);

}  // namespace cb
