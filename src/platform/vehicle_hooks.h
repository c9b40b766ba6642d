#pragma once
// The places where the vehicle package reads or tells the game's state. The game installs them
// at start-up; an unset hook behaves neutrally, so the package also runs on its own (tests, tools).

#include "platform/process_state.h"

#include <functional>

namespace cb {

/// The driving camera's views, in the order next_view() walks them.
enum class CameraView { Chase, Top, Hood, Wheel, Fixed, Cinematic };

struct VehicleHooks {
  /// Whether the engine sound follows the speed this physics step. Unset: it always does.
  static inline std::function<bool()> engine_sound_allowed;
  /// Whether the kilometre speed display shows twice the speed. Unset: never.
  static inline std::function<bool()> speed_doubled;
  /// Told the new view after every change of camera view. Unset: nothing happens.
  static inline std::function<void(CameraView)> camera_view_changed;
  /// Called by the dashboard's neutral-gear button after it hid its first sprite.
  static inline std::function<void()> neutral_pressed;
  /// Called by the dashboard's stop button.
  static inline std::function<void()> stop_pressed;

  /// Removes every hook (between test cases, or when the game shuts down).
  static void reset() {
    engine_sound_allowed = nullptr;
    speed_doubled = nullptr;
    camera_view_changed = nullptr;
    neutral_pressed = nullptr;
    stop_pressed = nullptr;
  }
};
CITYBUS_PROCESS_RESET(VehicleHooks, &VehicleHooks::reset);

}  // namespace cb
