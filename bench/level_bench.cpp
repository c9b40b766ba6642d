// The mode-one level scene (all ten levels' objects present) while the autoplay driver plays it.

#include "app/autoplay.h"
#include "menu/main_menu.h"
#include "platform/engine.h"
#include "scenes/scene_registry.h"
#include "platform/process_state.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

namespace {

void BM_ModeOneLevelFrame(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  cb::reset_process_state();
  cb::Engine engine;
  const cb::scenes::SceneData data =
      cb::scenes::register_scenes(engine, std::filesystem::path(CITYBUS_SOURCE_DIR) / "data");
  auto start = [&] {
    cb::MainMenu::LevelNumber = level;
    cb::MainMenu::carNumber = 0;
    engine.load_scene(2);
    auto driver = std::make_unique<cb::app::Autoplay>(engine, data.mode_one->levels[level - 1], 0, nullptr);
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
BENCHMARK(BM_ModeOneLevelFrame)->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond);

}  // namespace
