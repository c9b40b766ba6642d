// One frame of the menu scene with the daily reward panel open and its countdown running: the
// once-a-second countdown sequence ticks without allocating. Target: at most 50 us per frame
// (median) headless. The "allocations" counter is the heap allocations per frame.
#include "alloc_counter.h"

#include "platform/device.h"
#include "platform/engine.h"
#include "platform/object.h"
#include "platform/ui.h"
#include "platform/ui_layout.h"
#include "platform/ui_navigation.h"
#include "profile/timer24hrs.h"
#include "scenes/menu_scene.h"
#include "state/saved_keys.h"

#include <benchmark/benchmark.h>

namespace {

// Loads the menu past the first run, so it opens on its main panel.
void start_menu(cb::Engine& engine) {
  engine.store().SetInt(cb::keys::GetInfo, 1);
  engine.store().SetInt(cb::keys::onceOnce, 1);
  engine.store().SetInt(cb::keys::EditProfile, 1);
  engine.register_scene(1, "MainMenu", [](cb::Scene& s) { cb::scenes::build_menu_scene(s, {}); });
  engine.load_scene(1);
}

void BM_MenuFrameWithRewardPanel(benchmark::State& state) {
  cb::Engine engine;
  start_menu(engine);
  engine.frame(1.0 / 60);
  cb::GameObject* open = engine.active_scene()->find("DailyReward");
  if (!open || !open->get<cb::Button>()) {
    state.SkipWithError("no DailyReward button");
    return;
  }
  if (!open->get<cb::Button>()->click()) {
    state.SkipWithError("the reward panel does not open");
    return;
  }
  engine.frame(1.0 / 60);
  cb::GameObject* claim = engine.active_scene()->find("ClaimReward1");
  if (!claim || !claim->get<cb::Button>()->click()) {
    state.SkipWithError("the first reward cannot be claimed");
    return;
  }
  auto& device = dynamic_cast<cb::FakeDevice&>(engine.device());
  for (int i = 0; i < 120; ++i) {  // warm: every text has its capacity
    device.clock += std::chrono::microseconds(16667);
    engine.frame(1.0 / 60);
  }

  const cb::GameObject* countdown = engine.active_scene()->find("txt_timer1");
  if (!countdown || countdown->get<cb::Text>()->text.rfind("23:", 0) != 0) {
    state.SkipWithError("no countdown running");
    return;
  }
  const std::uint64_t before = bench::allocations();
  std::uint64_t frames = 0;
  for (auto _ : state) {
    device.clock += std::chrono::microseconds(16667);
    engine.frame(1.0 / 60);
    ++frames;
  }
  if (bench::counts_allocations())
    state.counters["allocations"] =
        benchmark::Counter(static_cast<double>(bench::allocations() - before) / static_cast<double>(frames));
}
BENCHMARK(BM_MenuFrameWithRewardPanel)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);


// One frame of the menu's main panel as the window handles it, short of the GL calls: the engine's
// frame, the widgets' layout for the events and again for the drawing, with (1) or without (0) the
// focus refreshed on the first (keys in use, the ring showing). Target: focus navigation adds at
// most 5 % to the median.
void BM_MenuFrameLaidOut(benchmark::State& state) {
  const bool focus = state.range(0) != 0;
  cb::Engine engine;
  start_menu(engine);
  auto& device = dynamic_cast<cb::FakeDevice&>(engine.device());
  const glm::vec2 screen{1280.0f, 720.0f};
  for (int i = 0; i < 120; ++i) {
    device.clock += std::chrono::microseconds(16667);
    engine.frame(1.0 / 60);
  }
  if (focus) {
    cb::refresh_focus(engine, screen);
    engine.focus().keys_used();
    if (!engine.focus().focused()) {
      state.SkipWithError("nothing takes the focus on the menu");
      return;
    }
  }
  for (auto _ : state) {
    device.clock += std::chrono::microseconds(16667);
    engine.frame(1.0 / 60);
    if (focus) {
      const cb::UiLayout layout = cb::refresh_focus(engine, screen);
      benchmark::DoNotOptimize(layout.elements.data());
    } else {
      const cb::UiLayout layout = cb::layout_ui({engine.active_scene(), &engine.persistent_scene()}, screen);
      benchmark::DoNotOptimize(layout.elements.data());
    }
    const cb::UiLayout drawn = cb::layout_ui({engine.active_scene(), &engine.persistent_scene()}, screen);
    benchmark::DoNotOptimize(drawn.elements.data());
  }
}
BENCHMARK(BM_MenuFrameLaidOut)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
