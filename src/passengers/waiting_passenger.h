#pragma once
// A passenger waiting at the stop, as both modes have one. Once the conductor releases the
// passengers (the handshake's Move), it walks along the path to the door of the selected bus; its
// seat takes it from there. At the finish the same walker carries the drop-off passengers away
// from the bus. `CharacterMove` (mode one) and `CharacterMoveM2` (mode two) differ only in the
// handshake they read.

#include "passengers/stop_controller.h"
#include "platform/component.h"

#include <glm/glm.hpp>

#include <vector>

namespace cb {

class Animator;
class GameObject;
class PathFollower;

class WaitingPassenger : public Behaviour {
 public:
  // --- set by the scene author ---
  GameObject* Character = nullptr;  ///< the passenger's figure
  Animator* Char = nullptr;         ///< the figure's animator, looked up from Character at start
  PathFollower* VM = nullptr;       ///< the passenger's path follower
  /// Path from the stop to the door of each bus; entry MainMenu::carNumber is walked.
  std::vector<std::vector<glm::vec3>> BuswaypointsHolder;

  void on_start() override;
  void on_update() override;

 protected:
  explicit WaitingPassenger(StopHandshake handshake) : handshake_(handshake) {}

 private:
  StopHandshake handshake_;
};

}  // namespace cb
