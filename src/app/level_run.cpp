#include "app/level_run.h"

#include "app/autoplay.h"
#include "app/exit_signals.h"
#include "app/flow_autoplay.h"
#include "menu/main_menu.h"
#include "scenes/ads_prefab.h"
#include "scenes/loading_scene.h"
#include "scenes/mode_one_scene.h"
#include "scenes/mode_two_scene.h"
#include "services/ads_manager.h"

#include <chrono>
#include <functional>

namespace cb::app {

namespace {

// Frames on the fake clock as fast as the machine allows, until `after_frame` says the driver is
// done, the cap is reached or a signal asks to stop. Fills frames and real seconds.
void run_frames(Engine& engine, double fps, double seconds_cap, const std::function<bool()>& after_frame,
                LevelRun& run) {
  const auto started = std::chrono::steady_clock::now();
  const long frame_cap = static_cast<long>(seconds_cap * fps);
  while (run.frames < frame_cap && !exit_requested()) {
    engine.frame(1.0 / fps);
    ++run.frames;
    if (!after_frame()) break;
  }
  run.real_seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
}

}  // namespace

void start_level_scene(Engine& engine, int level, int bus, int mode) {
  // The advertising facade that the start-up scene would have made is made here, so rewarded
  // videos can pay tolls and fuel.
  if (!AdsManager::instance) scenes::add_ads_manager(engine.persistent_scene());
  MainMenu::carNumber = bus;
  if (mode == 2) {
    MainMenu::LevelNumberM2 = level;
    engine.load_scene(scenes::kModeTwoScene);
  } else {
    MainMenu::LevelNumber = level;
    engine.load_scene(scenes::kModeOneScene);
  }
}

LevelRun autoplay_level(Engine& engine, const scenes::LevelLayouts& layouts, int level, int bus, std::ostream* out,
                        double fps, int mode) {
  start_level_scene(engine, level, bus, mode);
  Autoplay driver(engine, layouts.levels.at(static_cast<std::size_t>(level - 1)), bus, out);
  LevelRun run;
  run_frames(engine, fps, driver.time_limit + 30.0, [&] { return driver.after_frame(); }, run);
  run.completed = driver.completed();
  run.game_seconds = driver.game_seconds();
  run.summary = driver.summary();
  engine.input().clear();
  return run;
}

LevelRun autoplay_flow(Engine& engine, const scenes::LevelLayouts& layouts, int first, int count, int bus,
                       std::ostream* out, double fps, int mode) {
  engine.load_scene(scenes::kLoadingSceneIndex);
  FlowAutoplay driver(engine, layouts, first, count, bus, out, mode);
  LevelRun run;
  const double start_time = engine.time().time;
  run_frames(engine, fps, driver.time_limit, [&] { return driver.after_frame(); }, run);
  run.game_seconds = engine.time().time - start_time;
  run.completed = driver.succeeded();
  run.summary = driver.succeeded() ? "flow completed: " + std::to_string(driver.levels_completed()) + " levels"
                                   : "flow failed: " + driver.failure();
  engine.input().clear();
  return run;
}

}  // namespace cb::app
