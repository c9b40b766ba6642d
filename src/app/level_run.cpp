#include "app/level_run.h"

#include "app/autoplay.h"
#include "app/exit_signals.h"
#include "menu/main_menu.h"

#include <chrono>

namespace cb::app {

namespace {
constexpr int kModeOneScene = 2;
}

LevelRun autoplay_level(Engine& engine, const scenes::LevelLayouts& layouts, int level, int bus, std::ostream* out,
                        double fps) {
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

}  // namespace cb::app
