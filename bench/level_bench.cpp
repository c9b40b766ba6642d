// A level frame with every level of the mode present (all scenery, traffic and roadside life), while
// the autoplay driver plays the level. Second arg 0: the engine's frame alone is timed (the driver
// still plays, outside the clock); 1: the frame and the driver's look at it. Counters: the median
// frame, the heap allocations a frame makes once the level has run for two seconds, and how many
// behaviours there are and how many of them are live (all a frame walks).

#include "alloc_counter.h"

#include "app/autoplay.h"
#include "menu/main_menu.h"
#include "platform/engine.h"
#include "platform/process_state.h"
#include "scenes/scene_registry.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

void level_frames(benchmark::State& state, int scene, bool mode_two) {
  const int level = static_cast<int>(state.range(0));
  const bool with_driver = state.range(1) != 0;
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
  constexpr std::size_t kSampled = 1 << 17;  // frames kept for the median
  std::vector<double> times;
  times.reserve(kSampled);
  std::uint64_t allocations = 0;
  std::int64_t frames = 0;
  for (auto _ : state) {
    const std::uint64_t allocs_before = bench::allocations();
    const Clock::time_point t0 = Clock::now();
    engine.frame(1.0 / 60);
    Clock::time_point t1 = Clock::now();
    std::uint64_t allocs_after = bench::allocations();
    if (!with_driver) allocations += allocs_after - allocs_before;
    const bool playing = driver->after_frame();
    if (with_driver) {
      t1 = Clock::now();
      allocs_after = bench::allocations();
      allocations += allocs_after - allocs_before;
    }
    const double seconds = std::chrono::duration<double>(t1 - t0).count();
    state.SetIterationTime(seconds);
    if (times.size() < kSampled) times.push_back(seconds);
    ++frames;
    if (!playing) driver = start();  // outside the clock: manual time counts only the frames
  }
  if (times.empty()) return;
  std::nth_element(times.begin(), times.begin() + static_cast<std::ptrdiff_t>(times.size() / 2), times.end());
  state.counters["median_us"] = times[times.size() / 2] * 1e6;
  if (bench::counts_allocations())
    state.counters["allocs/frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
  state.counters["behaviours"] = static_cast<double>(engine.behaviour_count());
  state.counters["live"] = static_cast<double>(engine.live_behaviour_count());
  state.counters["colliders"] = static_cast<double>(engine.physics().collider_count());
}

void BM_ModeOneLevelFrame(benchmark::State& state) { level_frames(state, 2, false); }
void BM_ModeTwoLevelFrame(benchmark::State& state) { level_frames(state, 3, true); }

BENCHMARK(BM_ModeOneLevelFrame)
    ->ArgsProduct({{1, 5, 10}, {0, 1}})
    ->ArgNames({"level", "driver"})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ModeTwoLevelFrame)
    ->ArgsProduct({{1, 2, 3, 4, 5}, {0, 1}})
    ->ArgNames({"level", "driver"})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
