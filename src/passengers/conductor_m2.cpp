/*
 * Ties the shared conductor to mode two, publishes it through Instance and logs each change.
 */
#include "passengers/conductor_m2.h"

#include "passengers/player_script_mode2.h"
#include "platform/log.h"

namespace cb {

void ConductorM2::reset_statics() { Instance = nullptr; }

ConductorM2::ConductorM2() : StopConductor(PlayerScriptMode2::stop_handshake()) {}

void ConductorM2::Conductorchange() {
  StopConductor::Conductorchange();
  debug_log("cnductore change");
}

void ConductorM2::on_created() { Instance = this; }

void ConductorM2::on_destroyed() {
  // Clears only its own registration, so a conductor created meanwhile stays reachable.
  if (Instance == this) Instance = nullptr;
}

}  // namespace cb
