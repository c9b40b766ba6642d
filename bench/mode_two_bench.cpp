// All five mode-two levels played to their end headless, as the command line plays them.

#include "app/level_run.h"
#include "platform/engine.h"
#include "platform/process_state.h"
#include "scenes/mode_two_scene.h"
#include "scenes/scene_registry.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

std::filesystem::path data_dir() { return std::filesystem::path(CITYBUS_SOURCE_DIR) / "data"; }

// All five levels to their end, one after another, the scene built anew for each.
void BM_ModeTwoAllLevelsAutoplay(benchmark::State& state) {
  for (auto _ : state) {
    int completed = 0;
    for (int level = 1; level <= cb::scenes::kModeTwoLevels; ++level) {
      cb::reset_process_state();
      cb::Engine engine;
      const cb::scenes::SceneData data = cb::scenes::register_scenes(engine, data_dir());
      completed += cb::app::autoplay_level(engine, *data.mode_two, level, 0, nullptr, 60.0, 2).completed ? 1 : 0;
    }
    if (completed != cb::scenes::kModeTwoLevels) state.SkipWithError("a mode-two level did not complete");
  }
}
BENCHMARK(BM_ModeTwoAllLevelsAutoplay)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
