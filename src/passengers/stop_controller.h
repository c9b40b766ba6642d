#pragma once
// What the stop controllers of both modes share, on the player's bus: the bay flags, the arrival
// at the stop, the door sequence and its handshake with the conductor and the passengers, the
// departure, the finish and the drop-off, the highway limits and the pedestrians knocked over.
// `PlayerScript` (mode one) and `PlayerScriptMode2` (mode two) derive from it: they read the
// volumes the bus meets and add their own steps (routes and minimap, camera sequences, snow,
// animal sounds, water).
//
// The stop handshake runs through each mode's own statics, reached through StopHandshake:
//   doorOpen -> (2.5 s real) ConductorMove -> (3 s real) ConductorStop -> the conductor sets Move
//   -> passengers walk and sit -> the last seat calls AfterCharSit, which clears Move.
// At the finish `complete` is set first, so the same door sequence becomes the drop-off and the
// conductor calls CompleteCall when he stops.

#include "platform/component.h"
#include "platform/routine.h"

#include <vector>

namespace cb {

class GameObject;
class LevelController;
class SoundSource;
class StopController;
class VehicleController;

/// One mode's stop handshake: the flags the door sequence, the conductor and the passengers pass
/// between them, the boarding target and the seats' counter.
struct StopHandshake {
  bool* ConductorMove = nullptr;  ///< the conductor must start walking out
  bool* ConductorStop = nullptr;  ///< the conductor has arrived at the door
  bool* Move = nullptr;           ///< waiting passengers walk while set
  bool* complete = nullptr;       ///< at the finish: the door sequence drops off
  int* target = nullptr;          ///< boarding target of the running level
  int* seated = nullptr;          ///< passengers seated towards the target
  /// The mode's running stop controller (its `Instance`), or nullptr.
  StopController* (*running)() = nullptr;
};

class StopController : public Behaviour {
 public:
  /// The passengers of one level that get off at the finish.
  struct CharSettingother {
    std::vector<GameObject*> LevelCharacters;  ///< activated in order at the drop-off
  };

  // --- set by the scene author ---
  LevelController* game = nullptr;         ///< level controller; its `Bus` list holds the four buses
  std::vector<int> lvlCount;               ///< passengers boarding per level, entry L-1 for level L
  GameObject* DoorOpenBtn = nullptr;       ///< the door-open button
  GameObject* door = nullptr;              ///< the door shown open
  GameObject* doorclose = nullptr;         ///< the door shown closed
  GameObject* pickcam = nullptr;           ///< pick-up camera; child 0 of child 0: its weather effect
  GameObject* dropstopcube = nullptr;      ///< drop-off zone at the finish (tag "dropstop")
  GameObject* ControlerButtons = nullptr;  ///< the driving controls
  GameObject* sitchar = nullptr;           ///< seated passengers inside the bus
  GameObject* charpick = nullptr;          ///< passengers waiting at the stop
  GameObject* myCamera = nullptr;          ///< driving camera; its first child: its weather effect
  SoundSource* Takeseats = nullptr;        ///< announcement on arrival at the stop
  SoundSource* Safejorney = nullptr;       ///< announcement on departure
  std::vector<CharSettingother> DropChar;  ///< drop-off passengers per level
  GameObject* PickupFirst = nullptr;       ///< "Pick up the passengers first", at an early finish

  // --- instance state ---
  bool stay1 = false;  ///< the bus is inside the bay volume "p1"
  bool stay2 = false;  ///< the bus is inside the bay volume "p2"
  bool arrived = false;   ///< the bus has arrived at this level's stop (once per level)
  bool boarded = false;   ///< every passenger of the stop has sat down
  bool finished = false;  ///< the bus has reached the finish with its passengers

  /// True while the stop or the finish holds the bus: from the arrival until boarding is done,
  /// and from the finish on. Buttons that would release the bus leave it held then.
  bool holds_bus() const { return (arrived && !boarded) || finished; }

  /// Door button, at the stop and at the finish: opens the doors and starts ConductorCall.
  void doorOpen();
  /// The last passenger of the stop has sat down: close up and let the bus go.
  void AfterCharSit();
  /// The drop-off conductor has stopped: show the leaving passengers, then complete the level.
  void CompleteCall();
  /// Shows the completion screen through the level controller.
  void CompleteEnd();
  /// The door sequence in real time: 2.5 s to ConductorMove, 3 s more to ConductorStop.
  Routine ConductorCall();

  /// This mode's handshake.
  const StopHandshake& handshake() const { return handshake_; }
  /// The running level controller of this mode, or nullptr.
  virtual LevelController* level_controller() const = 0;

  void on_start() override;
  void on_update() override;
  void on_collision(GameObject& other) override;

 protected:
  explicit StopController(StopHandshake handshake);

  // --- what each mode answers differently ---
  /// Level number minus one: the index of every per-level list.
  virtual int level_index() const = 0;
  /// The parking-bay marker of the running level.
  virtual GameObject* park_marker() const = 0;
  /// Puts this mode's conductor back inside the bus.
  virtual void conductor_back() = 0;
  /// Mode-one extras of the arrival, departure and finish (weather copy, minimap, routes).
  virtual void arrival_cameras() {}
  virtual void arrival_hud() {}
  virtual void departure_hud() {}
  virtual void engines_stopped() {}
  virtual void finish_hud() {}
  /// The finish reached before boarding: the minimap shows the way back to the stop.
  virtual void route_back_to_stop() {}

  void set_drag(float drag);
  /// Highway limits on all four buses.
  void highway_limits();
  /// Town speed on all four buses; only bus 0 gets `bus0_torque` back.
  void town_limits(float bus0_torque);
  /// The finish volume entered: the finish once the passengers are aboard, else a notice.
  void reach_finish(GameObject& volume);
  /// The bus has left the finish volume.
  void leave_finish();

 private:
  /// The vehicle controller of bus `index` of the level controller, or nullptr.
  VehicleController* bus_controller(int index) const;
  void arrive();
  /// The finish: engines off, parked, drop-off zone on, the volume off, 5000 coins.
  void finish(GameObject& volume);

  StopHandshake handshake_;
};

}  // namespace cb
