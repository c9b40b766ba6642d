#pragma once
// The bus conductor, as both modes have him. When the doors open he walks out (the drop-off
// figure at the finish), and on arrival he is swapped for a figure standing at the door and
// releases the waiting passengers. Once boarding is done the stop controller calls
// Conductorchange to put him back inside the bus. `Conductor` (mode one) and `ConductorM2` (mode
// two) differ only in the handshake they read and their own `Instance`.

#include "passengers/stop_controller.h"
#include "platform/component.h"

namespace cb {

class Animator;
class GameObject;

class StopConductor : public Behaviour {
 public:
  // --- set by the scene author ---
  GameObject* BusConductor = nullptr;      ///< walks out at a stop; has an animator and a path follower
  GameObject* BusConductordrop = nullptr;  ///< walks out at the finish; animator and path follower
  GameObject* Conductordummy = nullptr;    ///< stands at the door while passengers board
  GameObject* ConductorPos = nullptr;      ///< the conductor's home pose inside the bus

  // --- looked up when the conductor starts ---
  Animator* Char = nullptr;   ///< animator of BusConductor
  Animator* Char1 = nullptr;  ///< animator of BusConductordrop

  /// Boarding is done: the standing figure goes and the conductor is back inside the bus.
  virtual void Conductorchange();

  void on_start() override;
  void on_update() override;

 protected:
  explicit StopConductor(StopHandshake handshake) : handshake_(handshake) {}

 private:
  void start_walking();
  void stop_walking();

  StopHandshake handshake_;
};

}  // namespace cb
