/*
 * Turns the command line into window settings, then settles them against the saved display
 * settings. window_options must fill the window first, since take_display_settings leaves it
 * untouched when the command line wins.
 */
#include "app/window_setup.h"

namespace cb::app {

WindowOptions window_options(const Options& options, const std::filesystem::path& save_dir) {
  WindowOptions w;
  w.width = options.width;
  w.height = options.height;
  w.fullscreen = options.fullscreen;
  w.vsync = options.vsync;
  w.frames = options.frames;
  w.screenshot = options.screenshot;
  w.frame_times = options.frame_times;
  w.pass_times = options.pass_times;
  w.player_input = !options.autoplay;
  w.bindings_file = options.bindings.empty() ? save_dir / "key_bindings.txt" : std::filesystem::path(options.bindings);
  return w;
}

void take_display_settings(const Options& options, DisplaySettings& display, WindowOptions& window) {
  if (options.size_given || options.fullscreen) {
    display.size = {options.width, options.height};
    display.asked_for = true;
    // Fullscreen outranks a size: given both, the mode is Borderless.
    if (options.fullscreen) display.mode = DisplayMode::Borderless;
    else if (options.size_given) display.mode = DisplayMode::Windowed;
    display.changes = 0;
    return;
  }
  window.width = display.size.width;
  window.height = display.size.height;
  // Any saved mode other than Windowed opens fullscreen at first.
  window.fullscreen = display.mode != DisplayMode::Windowed;
}

}  // namespace cb::app
