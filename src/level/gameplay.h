#pragma once
// The controller of the mode-one level scene. When its scene starts it picks the view distance for
// the device's memory, puts the chosen bus at the chosen level's start marker and activates that
// level; the screens, cabin and fuel panel it shares with mode two live in LevelController. What
// is its own: the far clip and traffic of the view tiers, the minimap canvases, the mirror and
// drag switch, the dashboard indicator arrows, and its process-wide flags.
//
// Per-level lists are indexed by MainMenu::LevelNumber - 1; the scene keeps that order.

#include "level/level_controller.h"
#include "platform/process_state.h"
#include "state/game_facts.h"

#include <vector>

namespace cb {

class Camera;
class Image;
class Text;

class Gameplay : public LevelController {
 public:
  // --- process-wide state ---
  /// The running mode-one level controller, set when it is created.
  static inline Gameplay* Instance = nullptr;
  /// 1 while the dashboard shows the speed doubled; back to 0 when a level starts.
  static inline int Speed_2X = 0;
  /// The engine has been started; engine sounds play only while it is set. Never cleared.
  static inline bool EngineSoundOn = false;
  /// Refill-animation requests for the fuel panel's gauge (to 1.0, 0.5 and 0.25).
  static inline bool full = false;
  static inline bool half = false;
  static inline bool quarter = false;
  /// The menu shall open on the mode-one level list.
  static inline bool levels = false;
  /// This controller's refill-animation requests, for the fuel panel's gauge.
  static RefillFlags refill_flags() { return {&full, &half, &quarter}; }
  /// Back to the zero state of a fresh process (tests).
  static void reset_statics();

  // --- build indices of the scenes this controller loads ---
  static constexpr int kLevelScene = facts::kModeOneScene;
  static constexpr int kLastLevel = facts::kModeOneLevels;

  // --- mode one's own scene-assigned fields ---
  std::vector<GameObject*> Level;       ///< one root per level, all inactive as authored
  std::vector<GameObject*> Map_canves;  ///< the minimap canvas of each bus
  Camera* DrivingCamera = nullptr;      ///< far clip set from the device's memory
  Text* memoryfar = nullptr;            ///< shows the far-clip distance chosen
  GameObject* TRAFFIC = nullptr;        ///< root of the ambient traffic
  GameObject* interior = nullptr;       ///< cabin overlay, switched with the camera view
  std::vector<GameObject*> Rear_cam;    ///< mirror view, per bus
  std::vector<Image*> IndicatorLights;  ///< the two dashboard indicator arrows

  Gameplay();

  void on_created() override;
  void on_start() override;
  void on_destroyed() override;

  /// Raises the mode-two level number; no sequence of this controller answers it, so it stays here.
  void NextM2();
  void Mirror();
  void dragUp();    ///< drag 0.2
  void dragdown();  ///< drag 0.01

  GameObject* cabin_overlay() const override { return interior; }

 protected:
  int level_scene() const override { return kLevelScene; }
  int last_level() const override { return kLastLevel; }
  int& level_number() const override;
  StopController* stop_controller() const override;
  void raise_levels_flag() override { levels = true; }

 private:
  /// Quality, far clip, its label and the traffic for the device's memory.
  void apply_view_tier();
};
CITYBUS_PROCESS_RESET(Gameplay, &Gameplay::reset_statics);

}  // namespace cb
