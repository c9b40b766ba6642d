#pragma once
// The toll barrier's arm: it lifts once the barrier's animator is switched on (the toll is paid),
// stays up while the bus drives under it and drops again once the bus's tail is past.

#include "platform/component.h"

#include <cstdint>
#include <vector>

namespace cb {

class Animator;
class GameObject;

class BarrierArm : public Behaviour {
 public:
  Animator* lift = nullptr;    ///< the barrier's animator: switched on when the bus may pass
  GameObject* arm = nullptr;   ///< turned about the road's direction, hinged at the booth side
  float lift_seconds = 1.0f;   ///< to go from down to up, and back
  float clear_metres = 2.0f;   ///< how far past the arm the bus's tail must be before it drops
  float give_up_seconds = 20.0f;  ///< drops even if no bus came through

  void on_update() override;
  /// 0 down across the lane, 1 fully up.
  float raised() const { return raised_; }

 private:
  enum class State { Down, Rising, Up, Falling };
  bool bus_is_past();
  /// The scene's "Player" objects, looked up again only after the object trees change shape.
  const std::vector<GameObject*>& players();
  State state_ = State::Down;
  std::vector<GameObject*> players_;
  std::uint64_t players_version_ = 0;
  float raised_ = 0.0f;
  float up_for_ = 0.0f;
  bool was_on_ = false;
};

}  // namespace cb
