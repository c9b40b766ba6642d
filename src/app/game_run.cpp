#include "app/game_run.h"

#include "app/level_run.h"
#include "app/scene_dump.h"
#include "app/script.h"
#include "app/script_runner.h"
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

int report(const LevelRun& run) {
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

  // A script is refused whole before anything starts.
  std::optional<Script> script;
  if (!options.script.empty()) {
    script = load_script(options.script, error);
    if (!script) {
      std::cerr << "citybus: " << error << "\n";
      return 2;
    }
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
  auto device = std::make_unique<SystemDevice>();
  if (script) apply_start_settings(script->start, *device);
  engine.set_device(std::move(device));
  engine.set_url_opener(std::make_unique<DesktopUrlOpener>());

  int status = 0;
  if (script || options.dump) {
    engine.load_scene(0);  // the normal start
    if (script) {
      ScriptEnv env;
      env.source = options.script;
      env.mode_one = data.mode_one;
      env.dump_at_end = options.dump;
      status = run_script(engine, *script, env, std::cout, std::cerr);
    } else {
      status = run_dump(engine, std::cout, std::cerr);
    }
  } else if (options.autoplay && options.level_given) {
    status = report(autoplay_level(engine, *data.mode_one, options.level, options.bus, &std::cout));
  } else {
    if (!options.autoplay)
      std::cout << "citybus: " << (has_display() ? "the window front end is not built yet" : "no display")
                << ": autoplay plays the game headless, from the start-up scene through the menu, for "
                << options.levels << " mode-one levels\n";
    status = report(autoplay_flow(engine, *data.mode_one, options.level, options.levels, options.bus, &std::cout));
  }
  engine.store().sync();
  return status;
}

}  // namespace cb::app
