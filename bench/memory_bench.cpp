// Memory of a whole level played headless by the autoplay driver, from the level scene's load to
// its end. "heap_peak_mb" is the heap in use at its highest (sampled after every frame), less what
// was in use before the engine was made: a figure the code decides, whatever the machine's speed,
// unlike the process's peak resident size, which also counts code and shared libraries (about 11
// of the 18 MB that `citybus --headless` peaks at). A sanitizer build keeps its own allocator
// and reports 0.

#include "app/autoplay.h"
#include "app/level_run.h"
#include "platform/engine.h"
#include "platform/process_state.h"
#include "scenes/scene_registry.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <string>

namespace {

std::size_t heap_in_use() {
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

void whole_level_heap(benchmark::State& state, int mode) {
  const int level = static_cast<int>(state.range(0));
  for (auto _ : state) {
    cb::reset_process_state();
    const std::size_t before = heap_in_use();
    std::size_t peak = before;
    bool completed = false;
    {
      cb::Engine engine;
      const cb::scenes::SceneData data =
          cb::scenes::register_scenes(engine, std::filesystem::path(CITYBUS_SOURCE_DIR) / "data");
      const cb::scenes::LevelLayouts& layouts = mode == 2 ? *data.mode_two : *data.mode_one;
      cb::app::start_level_scene(engine, level, 0, mode);
      cb::app::Autoplay driver(engine, layouts.levels[static_cast<std::size_t>(level - 1)], 0, nullptr);
      do {
        engine.frame(1.0 / 60);
        peak = std::max(peak, heap_in_use());
      } while (driver.after_frame());
      completed = driver.completed();
    }
    state.counters["heap_peak_mb"] = static_cast<double>(peak - before) / (1024.0 * 1024.0);
    if (!completed) {
      const std::string why = "the autoplay did not complete level " + std::to_string(level);
      state.SkipWithError(why.c_str());
      break;
    }
  }
}

void BM_ModeOneWholeLevelHeap(benchmark::State& state) { whole_level_heap(state, 1); }
void BM_ModeTwoWholeLevelHeap(benchmark::State& state) { whole_level_heap(state, 2); }
BENCHMARK(BM_ModeOneWholeLevelHeap)->DenseRange(1, 10)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ModeTwoWholeLevelHeap)->DenseRange(1, 5)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
