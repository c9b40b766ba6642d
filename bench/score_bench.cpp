// The driving score's bookkeeping in a level frame: the drive recorder's frame update and its
// physics step on the bus the autoplay driver is driving through mode-one level 3 (town, a toll
// plaza's slow zone and a highway), timed on their own: the time per iteration is one frame's
// bookkeeping (the goal: under 1 µs), and the counter the heap allocations it makes (none).

#include "alloc_counter.h"

#include "app/autoplay.h"
#include "menu/main_menu.h"
#include "platform/engine.h"
#include "platform/process_state.h"
#include "scenes/scene_registry.h"
#include "score/drive_recorder.h"
#include "state/game_facts.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

namespace {

void score_bookkeeping(benchmark::State& state) {
  cb::reset_process_state();
  cb::Engine engine;
  const cb::scenes::SceneData data =
      cb::scenes::register_scenes(engine, std::filesystem::path(CITYBUS_SOURCE_DIR) / "data");
  constexpr int kLevel = 3;
  cb::MainMenu::LevelNumber = kLevel;
  cb::MainMenu::carNumber = 0;
  engine.load_scene(cb::facts::kModeOneScene);
  cb::app::Autoplay driver(engine, data.mode_one->levels[kLevel - 1], 0, nullptr);
  for (int i = 0; i < 60 * 20; ++i) {  // on the road at speed, with the stop behind
    engine.frame(1.0 / 60);
    driver.after_frame();
  }
  cb::score::DriveRecorder* recorder = cb::score::DriveRecorder::running();
  if (!recorder) {
    state.SkipWithError("no drive recorder is running");
    return;
  }
  std::uint64_t allocations = 0;
  std::int64_t frames = 0;
  for (auto _ : state) {
    const std::uint64_t before = bench::allocations();
    recorder->on_update();
    recorder->on_physics_step();  // a frame at 60 fps holds 0.83 steps of 50 Hz: one is the most
    allocations += bench::allocations() - before;
    ++frames;
  }
  benchmark::DoNotOptimize(recorder->record());
  if (bench::counts_allocations())
    state.counters["allocs/frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
}
BENCHMARK(score_bookkeeping)->Unit(benchmark::kNanosecond);

}  // namespace
