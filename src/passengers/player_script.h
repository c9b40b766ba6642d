#pragma once
// The stop controller of mode one, on the player's bus. Beyond the stop sequence it shares with
// mode two (StopController), it shows the level's route on the minimap and switches it to the
// second leg after the stop, hides the minimap at the bay and the finish, copies the driving
// camera's weather to the pick-up camera, plays traffic horns and removes guide arrows.

#include "passengers/stop_controller.h"
#include "platform/process_state.h"

#include <vector>

namespace cb {

class BoxCollider;
class GameObject;
class SoundSource;

class PlayerScript : public StopController {
 public:
  // --- set by the scene author (mode one's own) ---
  std::vector<GameObject*> MapRoad;      ///< minimap route per level; first child: second leg
  std::vector<GameObject*> Park;         ///< parking-bay marker per level
  GameObject* Map = nullptr;             ///< the minimap
  SoundSource* Traffic_horn = nullptr;   ///< horn inside "Traffic_sound" volumes
  SoundSource* Traffic_horn1 = nullptr;  ///< horn when passing a car

  // --- the stop handshake, shared with the conductor and the passengers ---
  static inline PlayerScript* Instance = nullptr;  ///< the running stop controller
  static inline bool ConductorMove = false;        ///< the conductor must start walking out
  static inline bool ConductorStop = false;        ///< the conductor has arrived at the door
  static inline bool Move = false;                 ///< waiting passengers walk while set
  static inline bool complete = false;             ///< at the finish: the door sequence drops off
  static inline int lvldummycount = 0;             ///< boarding target of the running level
  /// Back to the zero state of a fresh process (tests).
  static void reset_statics();
  /// Mode one's handshake, for the conductor, the seats and the waiting passengers.
  static StopHandshake stop_handshake();

  PlayerScript();

  LevelController* level_controller() const override;

  void on_created() override;
  void on_destroyed() override;
  void on_start() override;
  void on_trigger_enter(BoxCollider& other) override;
  void on_trigger_exit(BoxCollider& other) override;

 protected:
  int level_index() const override;
  GameObject* park_marker() const override;
  void conductor_back() override;
  void arrival_cameras() override;
  void arrival_hud() override;
  void departure_hud() override;
  void finish_hud() override;
  void route_back_to_stop() override;
};
CITYBUS_PROCESS_RESET(PlayerScript, &PlayerScript::reset_statics);

}  // namespace cb
