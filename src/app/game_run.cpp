#include "app/game_run.h"

#include "app/level_run.h"
#include "platform/device.h"
#include "platform/engine.h"
#include "platform/sqlite_backend.h"
#include "platform/url_opener.h"
#include "scenes/data_dir_lookup.h"
#include "scenes/level_layout.h"
#include "scenes/scene_registry.h"

#include <cstdlib>
#include <iostream>

namespace cb::app {

namespace {

bool has_display() {
  const char* x = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (w && *w);
}

int play_level(Engine& engine, const scenes::LevelLayouts& layouts, int level, int bus) {
  LevelRun run = autoplay_level(engine, layouts, level, bus, &std::cout);
  std::cout << run.summary << "\n";
  if (run.real_seconds > 0)
    std::cout << "simulated " << static_cast<long>(run.game_seconds) << " s of game time in "
              << static_cast<long>(run.real_seconds * 1000) << " ms (" << static_cast<long>(run.game_seconds / run.real_seconds)
              << "x real time, " << run.frames << " frames)\n";
  return run.completed ? 0 : 1;
}

}  // namespace

int run_game(const Options& options, const std::filesystem::path& data_dir) {
  std::string error;
  if (!check_level_choice(options, error)) {
    std::cerr << "citybus: " << error << "\n";
    return 2;
  }

  Engine engine;
  scenes::SceneData data;
  try {
    data = scenes::register_scenes(engine, scenes::find_data_dir().value_or("data"));
  } catch (const scenes::LayoutError& e) {
    std::cerr << "citybus: " << e.what() << "\n";
    return 2;
  }

  StoreOpening opening = open_saved_store(data_dir);
  if (!opening.message.empty()) std::cerr << "citybus: " << opening.message << "\n";
  if (opening.refused) return 1;
  engine.set_store(std::move(opening.store));
  engine.set_device(std::make_unique<SystemDevice>());
  engine.set_url_opener(std::make_unique<DesktopUrlOpener>());

  int status = 0;
  if (options.autoplay) {
    status = play_level(engine, *data.mode_one, options.level, options.bus);
  } else {
    std::cout << "citybus: " << (has_display() ? "the window front end is not built yet" : "no display")
              << ": autoplay plays mode-one level " << options.level << " headless\n";
    status = play_level(engine, *data.mode_one, options.level, options.bus);
  }
  engine.store().sync();
  return status;
}

}  // namespace cb::app
