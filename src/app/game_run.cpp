#include "app/game_run.h"

#include "app/exit_signals.h"
#include "app/flow_autoplay.h"
#include "app/level_run.h"
#include "app/random_seed.h"
#include "app/save_at_exit.h"
#include "app/scene_dump.h"
#include "app/script.h"
#include "app/scene_lookup.h"
#include "app/script_runner.h"
#include "app/window_setup.h"
#include "environment/game_scene.h"
#include "menu/player_settings.h"
#include "platform/atomic_file.h"
#include "platform/device.h"
#include "platform/notifications.h"
#include "platform/engine.h"
#include "platform/house_ad_network.h"
#include "platform/input_file.h"
#include "platform/log.h"
#include "platform/sqlite_backend.h"
#include "platform/url_opener.h"
#include "scenes/assets_dir.h"
#include "scenes/level_layout.h"
#include "scenes/loading_scene.h"
#include "scenes/bus_looks.h"
#include "scenes/scene_registry.h"
#include "state/save_transfer.h"

#include <cstdlib>
#include <functional>
#include <iostream>
#include <string>

namespace cb::app {

namespace {

int report(const LevelRun& run) {
  std::cout << run.summary << "\n";
  if (run.real_seconds > 0)
    std::cout << "simulated " << static_cast<long>(run.game_seconds) << " s of game time in "
              << static_cast<long>(run.real_seconds * 1000) << " ms (" << static_cast<long>(run.game_seconds / run.real_seconds)
              << "x real time, " << run.frames << " frames)\n";
  return run.completed ? 0 : 1;
}

// The layouts of the mode the command line asks for.
const scenes::LevelLayouts& layouts_for(const scenes::SceneData& data, const Options& options) {
  return options.mode == 2 ? *data.mode_two : *data.mode_one;
}

// The game in a window: the player plays from the start-up scene, or autoplay plays where a person
// can watch it. False when no window could open (the caller goes on headless).
bool play_in_window(Engine& engine, const scenes::SceneData& data, const Options& options,
                    const std::filesystem::path& save_dir, const WindowRunner& window, int& status) {
  WindowOptions w = window_options(options, save_dir);
  take_display_settings(options, engine.display(), w);
  w.stop_requested = exit_requested;
  std::unique_ptr<Autoplay> level_driver;
  std::unique_ptr<FlowAutoplay> flow_driver;
  // The first scene starts with the window's first frame, and its clock from now: the start-up
  // scene's half-second wait runs while the window opens.
  w.clock_from = std::chrono::steady_clock::now();
  if (options.autoplay && options.level_given) {
    start_level_scene(engine, options.level, options.bus, options.mode);
    level_driver = std::make_unique<Autoplay>(
        engine, layouts_for(data, options).levels.at(static_cast<std::size_t>(options.level - 1)), options.bus,
        &std::cout);
  } else {
    engine.load_scene(scenes::kLoadingSceneIndex);
    if (options.autoplay)
      flow_driver = std::make_unique<FlowAutoplay>(engine, layouts_for(data, options), options.level, options.levels,
                                                   options.bus, &std::cout, options.mode);
  }
  const std::function<bool()> after_frame = [&] {
    // A full-screen advert holds the game until it is closed; the driver watches it to its end (a
    // rewarded one pays only then) and closes it, as a player would.
    if (level_driver || flow_driver)
      if (const auto* house = dynamic_cast<const HouseAdNetwork*>(&engine.ads()))
        if (const auto shown = house->shown(); shown && shown->elapsed >= shown->duration)
          press_button(engine, HouseAdNetwork::kCloseButton);
    if (level_driver) return level_driver->after_frame();
    if (flow_driver) return flow_driver->after_frame();
    return true;
  };
  const WindowRun run = window(engine, w, after_frame, std::cerr);
  if (!run.opened) {
    std::cout << "citybus: " << run.reason << ": running headless\n";
    engine.load_scene(scenes::kLoadingSceneIndex);
    return false;
  }
  status = run.status;
  if (level_driver) {
    std::cout << level_driver->summary() << "\n";
    if (!level_driver->completed() && w.frames == 0) status = 1;
  }
  if (flow_driver && !flow_driver->succeeded() && w.frames == 0) status = 1;
  return true;
}

// A script played in the window, where a person can watch it and `screenshot` has a picture.
// False when no window could open (the caller runs the script headless).
bool script_in_window(Engine& engine, const Script& script, const scenes::SceneData& data, const Options& options,
                      const std::filesystem::path& save_dir, const WindowRunner& window, int& status) {
  // Set while the window's GL context lives; the runner's env forwards to it.
  std::function<std::string(const std::filesystem::path&)> shoot;
  ScriptEnv env;
  env.source = printable_path(options.script);
  env.mode_one = data.mode_one;
  env.mode_two = data.mode_two;
  env.dump_at_end = options.dump;
  env.screenshot = [&](const std::filesystem::path& file) {
    return shoot ? shoot(file) : std::string("the window is closed");
  };
  std::function<void(const std::string&, bool)> press;
  env.press = [&](const std::string& name, bool pad) {
    if (press) press(name, pad);
  };
  ScriptRunner runner(engine, script, env, std::cout, std::cerr);
  if (!runner.check()) {
    status = 2;
    return true;
  }
  WindowOptions w = window_options(options, save_dir);
  take_display_settings(options, engine.display(), w);
  w.provide_press = [&](std::function<void(const std::string&, bool)> f) { press = std::move(f); };
  w.stop_requested = exit_requested;
  w.pause_in_background = false;  // the script's clock must not stop when focus moves
  w.before_frame = [&] { runner.before_frame(); };
  w.player_input_now = [&] { return !runner.drives_input(); };
  w.provide_screenshot = [&](std::function<std::string(const std::filesystem::path&)> f) { shoot = std::move(f); };
  engine.load_scene(scenes::kLoadingSceneIndex);  // the normal start
  const std::function<bool()> after_frame = [&] {
    if (runner.step() != ScriptRunner::State::Running) return false;
    if (engine.quit_requested()) runner.abort("the game quit before the script ended");
    return runner.state() == ScriptRunner::State::Running;
  };
  const WindowRun run = window(engine, w, after_frame, std::cerr);
  if (!run.opened) {
    std::cout << "citybus: " << run.reason << ": running headless\n";
    return false;
  }
  if (runner.state() == ScriptRunner::State::Running)
    runner.abort(exit_requested() ? "interrupted" : "the window closed before the script ended");
  status = runner.state() == ScriptRunner::State::Passed ? 0 : 1;
  return true;
}

}  // namespace

int run_game(const Options& options, const std::filesystem::path& save_dir, const WindowRunner& window) {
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

  if (!options.assets_dir.empty()) {
    std::error_code ec;
    if (!std::filesystem::is_directory(options.assets_dir, ec)) {
      std::cerr << "citybus: --assets-dir " << printable_path(options.assets_dir) << ": no such folder\n";
      return 2;
    }
    scenes::choose_assets_dir(options.assets_dir);
  }
  const std::optional<std::filesystem::path> assets_dir = scenes::find_assets_dir();
  if (!assets_dir) {
    std::cerr << "citybus: the game's assets were not found: pass --assets-dir DIR or set CITYBUS_ASSETS_DIR\n";
    return 2;
  }

  // Every level start takes the asked-for weather instead of a random one.
  GameScene::forced_preset = options.weather;

  Engine engine;
  // Seeded once per launch, so the first level's weather and the menu's music differ between
  // launches; the line lets a bug report repeat the run with --seed N.
  const std::uint32_t seed = launch_seed(options.seed, script ? script->start.seed : std::nullopt);
  engine.seed_random(seed);
  debug_log("random seed " + std::to_string(seed));
  scenes::SceneData data;
  try {
    data = scenes::register_scenes(engine, *assets_dir);
  } catch (const scenes::LayoutError& e) {
    std::cerr << "citybus: " << e.what() << "\n";
    return 2;
  }

  StoreOpening opening = open_saved_store(save_dir, saved_entry_ignored);
  if (!opening.message.empty()) std::cerr << "citybus: " << opening.message << "\n";
  for (const std::string& line : opening.ignored) std::cerr << "citybus: " << line << "\n";
  if (opening.refused) return 1;
  engine.set_store(std::move(opening.store));
  // An export killed mid-write into the save directory left its temporary behind.
  if (const std::size_t stale = remove_stale_temporaries(save_dir))
    std::cerr << "citybus: removed " << stale << " temporary file" << (stale == 1 ? "" : "s") << " left in "
              << printable_path(save_dir) << " by an interrupted export\n";
  // The buses wear what the player dressed them in before the game last quit, on every way in.
  scenes::dress_buses_from_saved(engine.store());
  auto device = std::make_unique<SystemDevice>();
  if (script) apply_start_settings(script->start, *device);
  engine.set_device(std::move(device));
  // The player's graphics preset and display settings (a window applies the latter; headless
  // runs leave them be).
  load_graphics_preset(engine);
  load_display_settings(engine);
  engine.set_url_opener(std::make_unique<DesktopUrlOpener>());
  if (!options.headless && !script && window) {
    // Only a player's window run reminds the player; headless and scripted runs keep the double.
    auto reminders = std::make_unique<DesktopNotifications>("io.github.citybus.CityBus");
    reminders->now = [&engine] { return engine.device().now(); };
    engine.set_notifications(std::move(reminders));
  }

  int status = 0;
  const bool can_window = !options.headless && window;
  if (can_window && script && script_in_window(engine, *script, data, options, save_dir, window, status)) {
    return sync_at_exit(engine.store(), status, std::cerr);
  }
  if (can_window && !script && !options.dump && play_in_window(engine, data, options, save_dir, window, status)) {
    return sync_at_exit(engine.store(), status, std::cerr);
  }
  if (script || options.dump) {
    engine.load_scene(scenes::kLoadingSceneIndex);  // the normal start
    if (script) {
      ScriptEnv env;
      env.source = printable_path(options.script);
      env.mode_one = data.mode_one;
      env.mode_two = data.mode_two;
      env.dump_at_end = options.dump;
      status = run_script(engine, *script, env, std::cout, std::cerr);
    } else {
      status = run_dump(engine, std::cout, std::cerr);
    }
  } else if (options.autoplay && options.level_given) {
    status = report(autoplay_level(engine, layouts_for(data, options), options.level, options.bus, &std::cout, 60.0,
                                   options.mode));
  } else {
    if (!options.autoplay)
      std::cout << "citybus: headless: autoplay plays the game from the start-up scene through the menu, for "
                << options.levels << " levels of mode " << options.mode << "\n";
    status = report(autoplay_flow(engine, layouts_for(data, options), options.level, options.levels, options.bus,
                                  &std::cout, 60.0, options.mode));
  }
  return sync_at_exit(engine.store(), status, std::cerr);
}

}  // namespace cb::app
