#pragma once
// The stop controller of mode two, on the player's bus. Beyond the stop sequence it shares with
// mode one (StopController) it runs the two camera sequences of mode two (the level-one road
// block and the level-two flight), starts the snow on both cameras, shows the water effect while
// the bus crosses water, starts the animal sounds and stops them at the finish of level three.
// It keeps no minimap route and plays no traffic horns.
//
// Road block ("m2L1SC"): notice 0.8 s -> block camera 2 s -> camera moves 10 s -> road-block
// notice 4 s -> controls back with the direction arrow: 16.8 s of real time in all.
// Flight ("m2L2SC"): 2 s -> flight rig 22 s -> controls back: 24 s of real time.

#include "passengers/stop_controller.h"
#include "platform/process_state.h"

#include <vector>

namespace cb {

class BoxCollider;
class GameObject;

class PlayerScriptMode2 : public StopController {
 public:
  // --- set by the scene author (mode two's own) ---
  std::vector<GameObject*> Parkm2;          ///< parking-bay marker per level
  GameObject* Opps = nullptr;               ///< short notice on running into the road block
  GameObject* rightarrow = nullptr;         ///< direction arrow after the road-block sequence
  GameObject* Animals_sounds = nullptr;     ///< the animal-sound ambience
  GameObject* WATER = nullptr;              ///< active while the bus is on water ("ON_WATER")
  /// Camera rigs: 0 the road block (children: its view, a part hidden for good, the moving camera
  /// with its animator), 1 the level-two flight, 2 the level-three opening view.
  std::vector<GameObject*> m2startcaml;
  std::vector<GameObject*> roadblock_noti;  ///< road-block notices: 0 in the sequence, 1 after the opening

  // --- the stop handshake of mode two ---
  static inline PlayerScriptMode2* Instance = nullptr;
  static inline bool ConductorMove = false;
  static inline bool ConductorStop = false;
  static inline bool Move = false;
  static inline bool complete = false;
  static inline int lvldummycountm2 = 0;  ///< boarding target of the running level
  /// Back to the zero state of a fresh process (tests).
  static void reset_statics();
  /// Mode two's handshake, for the conductor, the seats and the waiting passengers.
  static StopHandshake stop_handshake();

  PlayerScriptMode2();

  LevelController* level_controller() const override;

  /// Road block, after its notice: the block camera's view, then the moving camera.
  Routine startcamanimation1();
  /// Road block, the camera moving, the notice, and the controls back with the arrow.
  Routine startcamanimation();
  /// The level-two flight and the controls back after it.
  Routine strtCamAniL2();

  /// The camera sequence playing, from its volume to the controls coming back.
  enum class Sequence { None, RoadBlock, Flight };
  Sequence sequence() const { return sequence_; }
  /// Ends the playing camera sequence now: its remaining steps run in their order, each in the
  /// next frame, without the waits, so it ends as it would have. Nothing while none plays. (The
  /// door sequence, which shares this controller's routines, never runs during one: the bus
  /// stands on the road, not in a bay.)
  void SkipSequence();

  void on_created() override;
  void on_destroyed() override;
  void on_trigger_enter(BoxCollider& other) override;
  void on_trigger_exit(BoxCollider& other) override;

 protected:
  int level_index() const override;
  GameObject* park_marker() const override;
  void conductor_back() override;
  void engines_stopped() override;

 private:
  void start_road_block(GameObject& volume);
  void start_flight(GameObject& volume);
  void start_snow();
  /// The wait before a sequence's next step: none once the sequence is skipped.
  double step_wait(double seconds) const { return skipping_ ? 0.0 : seconds; }
  void end_sequence();

  Sequence sequence_ = Sequence::None;
  bool skipping_ = false;
};
CITYBUS_PROCESS_RESET(PlayerScriptMode2, &PlayerScriptMode2::reset_statics);

}  // namespace cb
