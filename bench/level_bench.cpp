// The level scenes (all levels of the mode present) while the autoplay driver plays them.

#include "app/autoplay.h"
#include "menu/main_menu.h"
#include "platform/engine.h"
#include "scenes/scene_registry.h"
#include "platform/process_state.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

namespace {

// Frames of a level scene while the driver plays `level`; the scene is loaded again when the
// level ends.
void level_frames(benchmark::State& state, int scene, bool mode_two) {
  const int level = static_cast<int>(state.range(0));
  cb::reset_process_state();
  cb::Engine engine;
  const cb::scenes::SceneData data =
      cb::scenes::register_scenes(engine, std::filesystem::path(CITYBUS_SOURCE_DIR) / "data");
  const cb::scenes::LevelLayouts& layouts = mode_two ? *data.mode_two : *data.mode_one;
  auto start = [&] {
    (mode_two ? cb::MainMenu::LevelNumberM2 : cb::MainMenu::LevelNumber) = level;
    cb::MainMenu::carNumber = 0;
    engine.load_scene(scene);
    auto driver = std::make_unique<cb::app::Autoplay>(engine, layouts.levels[level - 1], 0, nullptr);
    for (int i = 0; i < 120; ++i) {  // past the scene load and the first seconds of driving
      engine.frame(1.0 / 60);
      driver->after_frame();
    }
    return driver;
  };
  auto driver = start();
  for (auto _ : state) {
    engine.frame(1.0 / 60);
    if (!driver->after_frame()) {
      state.PauseTiming();
      driver = start();
      state.ResumeTiming();
    }
  }
}

void BM_ModeOneLevelFrame(benchmark::State& state) { level_frames(state, 2, false); }
// All five mode-two levels' objects present; level 2 has the flight, level 5 the longest road.
void BM_ModeTwoLevelFrame(benchmark::State& state) { level_frames(state, 3, true); }
BENCHMARK(BM_ModeTwoLevelFrame)->Arg(1)->Arg(2)->Arg(5)->Unit(benchmark::kMicrosecond);

BENCHMARK(BM_ModeOneLevelFrame)->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond);

}  // namespace
