#include "app/level_run.h"

#include "app/autoplay.h"
#include "app/exit_signals.h"
#include "app/flow_autoplay.h"
#include "menu/main_menu.h"
#include "scenes/ads_prefab.h"
#include "services/ads_manager.h"

#include <chrono>

namespace cb::app {

namespace {
constexpr int kModeOneScene = 2;
}

LevelRun autoplay_level(Engine& engine, const scenes::LevelLayouts& layouts, int level, int bus, std::ostream* out,
                        double fps) {
  // Straight into the level: the advertising facade that the start-up scene would have made is
  // made here, so rewarded videos can pay tolls and fuel.
  if (!AdsManager::instance) scenes::add_ads_manager(engine.persistent_scene());
  MainMenu::LevelNumber = level;
  MainMenu::carNumber = bus;
  engine.load_scene(kModeOneScene);
  Autoplay driver(engine, layouts.levels.at(static_cast<std::size_t>(level - 1)), bus, out);

  LevelRun run;
  const auto started = std::chrono::steady_clock::now();
  const double dt = 1.0 / fps;
  const long frame_cap = static_cast<long>((driver.time_limit + 30.0) * fps);
  while (run.frames < frame_cap && !exit_requested()) {
    engine.frame(dt);
    ++run.frames;
    if (!driver.after_frame()) break;
  }
  run.real_seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  run.completed = driver.completed();
  run.game_seconds = driver.game_seconds();
  run.summary = driver.summary();
  engine.input().clear();
  return run;
}

LevelRun autoplay_flow(Engine& engine, const scenes::LevelLayouts& layouts, int first, int count, int bus,
                       std::ostream* out, double fps) {
  constexpr int kStartUpScene = 0;
  engine.load_scene(kStartUpScene);
  FlowAutoplay driver(engine, layouts, first, count, bus, out);
  LevelRun run;
  const auto started = std::chrono::steady_clock::now();
  const double start_time = engine.time().time;
  const long frame_cap = static_cast<long>(driver.time_limit * fps);
  while (run.frames < frame_cap && !exit_requested()) {
    engine.frame(1.0 / fps);
    ++run.frames;
    if (!driver.after_frame()) break;
  }
  run.real_seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  run.game_seconds = engine.time().time - start_time;
  run.completed = driver.succeeded();
  run.summary = driver.succeeded() ? "flow completed: " + std::to_string(driver.levels_completed()) + " levels"
                                   : "flow failed: " + driver.failure();
  engine.input().clear();
  return run;
}

}  // namespace cb::app
