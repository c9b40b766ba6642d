#pragma once
// The toll controller on the player's bus: holds the bus at a toll booth until the toll is paid
// with coins or by a rewarded video, and shows the fuel button at fuel stops. It is also where
// rewarded videos watched in a level pay out: the advertising facade only raises the flags below,
// and this controller applies them in its next frame (the toll first, then the fuel).
//
// A toll plaza in the scene: a lane volume tagged "TrafficTollLane" whose first child is the
// booth's stop volume tagged "ToolStop", whose first child carries the barrier's animator. The
// stop volume's collider is off until the bus enters the lane and is switched off again once it
// has held the bus, so every pass through the lane holds the bus once.

#include "platform/component.h"
#include "platform/object.h"
#include "platform/process_state.h"
#include "state/money_facts.h"

namespace cb {

class ToolPlazaController : public Behaviour {
 public:
  static constexpr int kTollPrice = money::kTollPrice;  ///< coins

  static inline ToolPlazaController* Instance = nullptr;  ///< set when the object is created
  static inline bool ToolAd = false;    ///< a rewarded video for the toll has been watched
  static inline bool FuelAd = false;    ///< a rewarded video for fuel has been watched
  static inline bool justfuel = false;  ///< the video being requested is for fuel
  /// Back to the zero state of a fresh process (tests).
  static void reset_statics();

  GameObject* FuelBtn = nullptr;    ///< shown while the bus is inside a fuel stop
  GameObject* Toolpanel = nullptr;  ///< shown while the bus is held at a toll
  GameObject* nocoins = nullptr;    ///< the not-enough-coins panel; never hidden from here
  /// The toll or fuel stop entered last; its first child carries the barrier's animator.
  ObjectHandle Sound;

  void on_created() override;
  void on_start() override;
  /// Pays out the rewarded videos whose flags the advertising facade has raised.
  void on_update() override;
  void on_destroyed() override;
  void on_trigger_enter(BoxCollider& other) override;
  void on_trigger_exit(BoxCollider& other) override;

  /// Pays the toll: with fewer than 500 coins shows `nocoins` and keeps the bus held; otherwise
  /// takes 500 coins, opens the barrier and releases the bus.
  void ToolplazaCoins();
  /// The bus stands at a booth and its toll is not paid yet.
  bool toll_due() const { return due_; }

 private:
  /// Opens the barrier of the stop entered last (when there is one) and lets the bus go.
  void open_barrier();
  void hold_at(GameObject& stop);
  bool due_ = false;
};
CITYBUS_PROCESS_RESET(ToolPlazaController, &ToolPlazaController::reset_statics);

}  // namespace cb
