#pragma once
// The stop controller of mode one, on the player's bus. It watches the volumes the bus drives
// through (parking bay, highway stretches, traffic horns, guide arrows, water, finish), runs the
// pick-up at the level's stop and the drop-off at the finish, and finally asks the level
// controller for the completion screen.
//
// The stop handshake with the conductor and the passengers runs through the statics below:
//   doorOpen -> (2.5 s real) ConductorMove -> (3 s real) ConductorStop -> the conductor sets Move
//   -> passengers walk and sit -> the last seat calls AfterCharSit, which clears Move.
// At the finish `complete` is set first, so the same door sequence becomes the drop-off and the
// conductor calls CompleteCall when he stops.

#include "platform/component.h"
#include "platform/routine.h"

#include <vector>

namespace cb {

class Gameplay;
class GameObject;
class RigidBody;
class SoundSource;
class VehicleController;

class PlayerScript : public Behaviour {
 public:
  /// The passengers of one level that get off at the finish.
  struct CharSettingother {
    std::vector<GameObject*> LevelCharacters;  ///< activated in order at the drop-off
  };

  // --- set by the scene author ---
  Gameplay* game = nullptr;                 ///< level controller; its `Bus` list holds the four buses
  std::vector<int> lvlCount;                ///< passengers boarding per level, entry L-1 for level L
  std::vector<GameObject*> MapRoad;         ///< minimap route per level; first child: second leg
  std::vector<GameObject*> Park;            ///< parking-bay marker per level
  GameObject* DoorOpenBtn = nullptr;        ///< the door-open button
  GameObject* door = nullptr;               ///< the door shown open
  GameObject* doorclose = nullptr;          ///< the door shown closed
  GameObject* pickcam = nullptr;            ///< pick-up camera; child 0 of child 0: its weather effect
  GameObject* dropstopcube = nullptr;       ///< drop-off zone at the finish (tag "dropstop")
  GameObject* ControlerButtons = nullptr;   ///< the driving controls
  GameObject* Map = nullptr;                ///< the minimap
  GameObject* sitchar = nullptr;            ///< seated passengers inside the bus
  GameObject* charpick = nullptr;           ///< passengers waiting at the stop
  GameObject* myCamera = nullptr;           ///< driving camera; its first child: its weather effect
  SoundSource* Takeseats = nullptr;         ///< announcement on arrival at the stop
  SoundSource* Safejorney = nullptr;        ///< announcement on departure
  SoundSource* Traffic_horn = nullptr;      ///< horn inside "Traffic_sound" volumes
  SoundSource* Traffic_horn1 = nullptr;     ///< horn when passing a car
  std::vector<CharSettingother> DropChar;   ///< drop-off passengers per level

  // --- instance state ---
  bool stay1 = false;  ///< the bus is inside the bay volume "p1"
  bool stay2 = false;  ///< the bus is inside the bay volume "p2"

  // --- the stop handshake, shared with the conductor and the passengers ---
  static inline PlayerScript* Instance = nullptr;  ///< the running stop controller
  static inline bool ConductorMove = false;        ///< the conductor must start walking out
  static inline bool ConductorStop = false;        ///< the conductor has arrived at the door
  static inline bool Move = false;                 ///< waiting passengers walk while set
  static inline bool complete = false;             ///< at the finish: the door sequence drops off
  static inline int lvldummycount = 0;             ///< boarding target of the running level
  /// Back to the zero state of a fresh process (tests).
  static void reset_statics();

  PlayerScript();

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

  void on_created() override;
  void on_destroyed() override;
  void on_start() override;
  void on_update() override;
  void on_trigger_enter(BoxCollider& other) override;
  void on_trigger_exit(BoxCollider& other) override;
  void on_collision(GameObject& other) override;

 private:
  /// Level number minus one: the index of every per-level list.
  static int level_index();
  /// The vehicle controller of bus `index` of the level controller, or nullptr.
  VehicleController* bus_controller(int index) const;
  void set_drag(float drag);
  void arrive();
  void finish(GameObject& volume);
  void highway_limits();
  void town_limits();
};

}  // namespace cb
