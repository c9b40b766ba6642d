#pragma once
// The controller of the mode-two level scene. It shares the screens, cabin and fuel panel with
// mode one (LevelController); its own are the quality-only view tier, five levels, the speed
// display kept across restarts, the cabin overlay `Down_panel`, and the level-three opening view
// that keeps the driving controls away for its first 18 s.
//
// Per-level lists are indexed by MainMenu::LevelNumberM2 - 1; the scene keeps that order.

#include "level/level_controller.h"
#include "platform/process_state.h"

#include <vector>

namespace cb {

class Mode_Two : public LevelController {
 public:
  // --- process-wide state ---
  /// The running mode-two level controller, set when it is created.
  static inline Mode_Two* Instance = nullptr;
  /// 1 while the dashboard shows the speed doubled; kept when a level starts.
  static inline int Speed_2X = 0;
  /// The engine has been started; engine sounds play only while it is set. Never cleared.
  static inline bool EngineSoundOn = false;
  /// Refill-animation requests for the fuel panel's gauge (to 1.0, 0.5 and 0.25).
  static inline bool full = false;
  static inline bool half = false;
  static inline bool quarter = false;
  /// The menu shall open on the mode-two level list.
  static inline bool levelsM2 = false;
  /// This controller's refill-animation requests, for the fuel panel's gauge.
  static RefillFlags refill_flags() { return {&full, &half, &quarter}; }
  /// Back to the zero state of a fresh process (tests).
  static void reset_statics();

  // --- build index of the scene this controller reloads ---
  static constexpr int kLevelScene = facts::kModeTwoScene;
  static constexpr int kLastLevel = facts::kModeTwoLevels;
  /// The level whose start shows the opening view.
  static constexpr int kOpeningLevel = 3;

  // --- mode two's own scene-assigned fields ---
  std::vector<GameObject*> LevelM2;  ///< one root per level, all inactive as authored
  GameObject* Down_panel = nullptr;  ///< cabin overlay, switched with the camera view

  Mode_Two();

  void on_created() override;
  void on_start() override;
  void on_destroyed() override;

  /// The level-three opening (real time): 18 s of the opening view, then the controls and the
  /// road-block notice for 2 s; the animal sounds stop when the controls come back.
  Routine startcamanimation3();

  /// The level-three opening view is showing (its first 18 s).
  bool opening_playing() const { return opening_ && !opening_skipped_; }
  /// Skip on a scripted view: ends the opening view at once (the controls come back and the
  /// notice after it shows its 2 s as usual), or else the stop controller's camera sequence.
  void SkipSequence();

  GameObject* cabin_overlay() const override { return Down_panel; }

 protected:
  int level_scene() const override { return kLevelScene; }
  int last_level() const override { return kLastLevel; }
  int& level_number() const override;
  StopController* stop_controller() const override;
  void raise_levels_flag() override { levelsM2 = true; }

 private:
  /// The quality level for the device's memory; no far clip, label or traffic here.
  void apply_quality();
  /// A level number outside 1 to 5 is brought inside, with a log line.
  static void keep_level_in_range();

  bool opening_ = false;
  bool opening_skipped_ = false;
};
CITYBUS_PROCESS_RESET(Mode_Two, &Mode_Two::reset_statics);

}  // namespace cb
