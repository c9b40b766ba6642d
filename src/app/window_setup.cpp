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

}  // namespace cb::app
