#pragma once
// How the window should show the game: windowed, fullscreen or borderless, its size, vsync and the
// interface scale. The settings page changes `DisplaySettings` and counts the change; the window
// applies each new count at its next frame and lists what the display offers. Without a window
// nothing reads it, so a headless run ignores the display settings.

#include <vector>

namespace cb {

enum class DisplayMode { Windowed = 0, Fullscreen = 1, Borderless = 2 };
inline constexpr int kDisplayModeCount = 3;

struct Resolution {
  int width = 0;
  int height = 0;
  friend bool operator==(const Resolution&, const Resolution&) = default;
};

inline constexpr int kMinInterfaceScale = 100;  ///< per cent
inline constexpr int kMaxInterfaceScale = 200;

struct DisplaySettings {
  DisplayMode mode = DisplayMode::Windowed;
  Resolution size{1280, 720};  ///< the window's size, or the display mode's in fullscreen
  bool vsync = true;
  int interface_scale = kMinInterfaceScale;  ///< per cent, kMinInterfaceScale to kMaxInterfaceScale
  /// The size was asked for on the command line: it stands, offered by the display or not (a
  /// saved or picked one falls back to the nearest offered).
  bool asked_for = false;
  /// Counts the changes; the window applies the settings whenever it sees a new count.
  int changes = 0;
  /// The display's own resolutions, largest first, filled in by the window; empty without one.
  std::vector<Resolution> offered;

  void changed() { ++changes; }
};

/// The offered resolution nearest `wanted` (the least difference in width plus height); `wanted`
/// itself when it is offered or nothing is.
Resolution nearest_resolution(const std::vector<Resolution>& offered, Resolution wanted);

}  // namespace cb
