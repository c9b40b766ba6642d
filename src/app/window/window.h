#pragma once
// The desktop window: SDL2 with an OpenGL 3.3 core context. It runs the engine's frames on the
// real clock, draws what the scenes hold, turns the mouse, touch, keyboard and gamepads into UI
// presses and driving inputs, plays the sound sources and the house adverts, and pauses the game
// while the window is in the background. The caller sets the engine up and loads the first scene.

#include <chrono>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <string>

namespace cb {
class Engine;
class HouseAdNetwork;
}  // namespace cb

namespace cb::app {

struct WindowOptions {
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  bool vsync = true;                      ///< when the target frame rate is 0 or less
  long frames = 0;                        ///< stop after this many frames; 0 runs until closed
  /// With a frame limit each frame advances the game by exactly 1/60 s, so a frame number is a
  /// moment of game time whatever the machine's speed (scripts grab moments that way).
  double fixed_step = 1.0 / 60.0;
  /// When the game's clock last stood still: the moment the caller asked for the first scene.
  /// Without a frame limit the first frame steps the clock from there (at most the usual quarter
  /// second), so a real-time wait that starts with that scene runs while the window opens.
  /// Unset: from when the window is ready.
  std::chrono::steady_clock::time_point clock_from{};
  std::filesystem::path screenshot;       ///< PNG of the last frame drawn, written at exit
  bool frame_times = false;               ///< print median and 95th-percentile frame times at exit
  bool pass_times = false;                ///< with frame_times: each pass's median (the GPU finished after each)
  bool player_input = true;               ///< false while the autoplay driver holds the inputs
  std::filesystem::path bindings_file;    ///< key bindings; empty: the defaults
  HouseAdNetwork* ads = nullptr;          ///< adverts to show; null: the engine's, when it is ours
  std::function<bool()> stop_requested;   ///< checked every frame, paused or not (signals)
  bool pause_in_background = true;        ///< false: keep running when the window loses focus
  /// Called right before each engine frame (a script presses what it holds); may be empty.
  std::function<void()> before_frame;
  /// Asked each frame whether the player's devices write the driving inputs now (a script holding
  /// them says no); empty: they do whenever `player_input` is set.
  std::function<bool()> player_input_now;
  /// Called once the GL context exists with a function that draws the current state and writes
  /// it to a PNG (returning "" or what went wrong), and with an empty function before the window
  /// goes, after which the first must no longer be called.
  std::function<void(std::function<std::string(const std::filesystem::path&)>)> provide_screenshot;
  /// Called with a function that presses a key (or, with `pad`, a gamepad button) by name through
  /// the window's own input, and with an empty function before the window goes.
  std::function<void(std::function<void(const std::string& name, bool pad)>)> provide_press;
};

struct WindowRun {
  bool opened = false;  ///< false: no window could open; `reason` says why, run headless instead
  std::string reason;
  int status = 0;       ///< exit status of the run when it opened
};

/// Why no window can open here (no display), or empty when one may.
std::string display_missing_reason();

/// Opens the window and runs until it is closed, the engine asks to quit, the frame limit is
/// reached or `after_frame` (called after every engine frame; may be empty) returns false.
/// `log` gets the few lines a player should see (no sound device, bindings fallback, figures).
WindowRun run_window(Engine& engine, const WindowOptions& options, const std::function<bool()>& after_frame,
                     std::ostream& log);

/// The shape of run_window, for callers that get the window handed in (the game's run lives in a
/// library without SDL; the executable passes run_window).
using WindowRunner = std::function<WindowRun(Engine&, const WindowOptions&, const std::function<bool()>&, std::ostream&)>;

}  // namespace cb::app
