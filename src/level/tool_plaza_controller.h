#pragma once
// The toll controller on the player's bus: holds the bus at a toll booth until the toll is paid
// with coins or by a rewarded video, and shows the fuel button at fuel stops.
//
// Here so far: the singleton, the rewarded-video flags and paying the toll with coins. The stop
// volumes and the per-frame payout of the video flags join it with the toll plazas on the road.

#include "platform/component.h"
#include "platform/object.h"

namespace cb {

class ToolPlazaController : public Behaviour {
 public:
  static constexpr int kTollPrice = 500;  ///< coins

  static inline ToolPlazaController* Instance = nullptr;
  static inline bool ToolAd = false;    ///< a rewarded video for the toll has been watched
  static inline bool FuelAd = false;    ///< a rewarded video for fuel has been watched
  static inline bool justfuel = false;  ///< the video being requested is for fuel
  /// Back to the zero state of a fresh process (tests).
  static void reset_statics();

  GameObject* FuelBtn = nullptr;    ///< shown while the bus is inside a fuel stop
  GameObject* Toolpanel = nullptr;  ///< shown while the bus is held at a toll
  GameObject* nocoins = nullptr;    ///< the not-enough-coins panel
  /// The toll or fuel stop entered last; its first child carries the barrier's animator.
  ObjectHandle Sound;

  void on_created() override;
  void on_start() override;
  void on_destroyed() override;

  /// Pays the toll: with fewer than 500 coins shows `nocoins` and keeps the bus held; otherwise
  /// takes 500 coins, opens the barrier and releases the bus.
  void ToolplazaCoins();

 private:
  /// Opens the barrier of the stop entered last (when there is one) and lets the bus go.
  void open_barrier();
};

}  // namespace cb
