/*
 * Ties the shared conductor to mode one and publishes it through Instance.
 */
#include "passengers/conductor.h"

#include "passengers/player_script.h"

namespace cb {

void Conductor::reset_statics() { Instance = nullptr; }

Conductor::Conductor() : StopConductor(PlayerScript::stop_handshake()) {}

void Conductor::on_created() { Instance = this; }

void Conductor::on_destroyed() {
  // A successor may already have registered itself.
  if (Instance == this) Instance = nullptr;
}

}  // namespace cb
