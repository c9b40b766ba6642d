#pragma once
// The bus conductor of mode one. When the doors open he walks out (the drop-off figure at the
// finish), and on arrival he is swapped for a figure standing at the door and releases the
// waiting passengers. Once boarding is done the stop controller calls Conductorchange to put him
// back inside the bus.

#include "platform/component.h"
#include "platform/process_state.h"

namespace cb {

class Animator;
class GameObject;

class Conductor : public Behaviour {
 public:
  // --- set by the scene author ---
  GameObject* BusConductor = nullptr;      ///< walks out at a stop; has an animator and a path follower
  GameObject* BusConductordrop = nullptr;  ///< walks out at the finish; animator and path follower
  GameObject* Conductordummy = nullptr;    ///< stands at the door while passengers board
  GameObject* ConductorPos = nullptr;      ///< the conductor's home pose inside the bus

  // --- looked up when the conductor starts ---
  Animator* Char = nullptr;   ///< animator of BusConductor
  Animator* Char1 = nullptr;  ///< animator of BusConductordrop

  /// The running conductor, the one the stop controller talks to.
  static inline Conductor* Instance = nullptr;
  /// Back to the zero state of a fresh process (tests).
  static void reset_statics();

  /// Boarding is done: the standing figure goes and the conductor is back inside the bus.
  void Conductorchange();

  void on_created() override;
  void on_destroyed() override;
  void on_start() override;
  void on_update() override;

 private:
  void start_walking();
  void stop_walking();
};
CITYBUS_PROCESS_RESET(Conductor, &Conductor::reset_statics);

}  // namespace cb
