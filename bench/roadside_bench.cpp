// The living scenery's share of a mode-one level frame: the scrolling water, turning ornaments,
// the bus marker and the light pools' shading each frame, and the street lights' and yards'
// volumes in the physics steps. Two ways: the behaviours' own updates alone, and the whole frame
// with the scenery present against the same frame with it switched off.

#include "app/autoplay.h"
#include "environment/living_ocean.h"
#include "environment/rotation.h"
#include "environment/scrollwater.h"
#include "menu/main_menu.h"
#include "passengers/light_script.h"
#include "passengers/tractor_point.h"
#include "platform/engine.h"
#include "platform/object.h"
#include "platform/process_state.h"
#include "platform/scene.h"
#include "scenes/light_pools.h"
#include "scenes/scene_registry.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

namespace {

struct PlayedLevel {
  cb::Engine engine;
  cb::scenes::SceneData data;
  std::unique_ptr<cb::app::Autoplay> driver;

  explicit PlayedLevel(int level) {
    cb::reset_process_state();
    data = cb::scenes::register_scenes(engine, std::filesystem::path(CITYBUS_SOURCE_DIR) / "data");
    cb::MainMenu::LevelNumber = level;
    cb::MainMenu::carNumber = 0;
    engine.load_scene(2);
    driver = std::make_unique<cb::app::Autoplay>(engine, data.mode_one->levels[static_cast<std::size_t>(level - 1)], 0, nullptr);
    for (int i = 0; i < 120; ++i) step();  // past the load and the first seconds of driving
  }
  /// False once the level has ended.
  bool step() {
    engine.frame(1.0 / 60);
    return driver->after_frame();
  }
  // The live behaviours of the living scenery that run each frame.
  std::vector<cb::Behaviour*> updaters() {
    std::vector<cb::Behaviour*> out;
    engine.active_scene()->for_each([&](cb::GameObject& o) {
      for (const auto& c : o.components()) {
        auto* b = dynamic_cast<cb::Behaviour*>(c.get());
        if (b && b->live() &&
            (dynamic_cast<cb::LivingOcean*>(b) || dynamic_cast<cb::Scrollwater*>(b) || dynamic_cast<cb::Rotation*>(b) ||
             dynamic_cast<cb::TractorPoint*>(b) || dynamic_cast<cb::scenes::LightPools*>(b)))
          out.push_back(b);
      }
    });
    return out;
  }
  // Switches the living scenery off: with bit 1 of `what` the street lights, with bit 2 the yards,
  // ornaments, the marker and the water's drift.
  void strip(int what) {
    engine.active_scene()->for_each([&](cb::GameObject& o) {
      const bool rest = (what & 2) != 0;
      if (((what & 1) && o.get<cb::Light_Script>()) ||
          (rest && (o.name() == "Yards" || o.name() == "Ornaments" || o.name() == "TractorPoint" ||
                    o.name() == "Street Light Pools")))
        o.set_active(false);
      if (auto* w = o.get<cb::LivingOcean>(); w && rest) w->set_enabled(false);
      if (auto* w = o.get<cb::Scrollwater>(); w && rest) w->set_enabled(false);
    });
  }
};

// Only the per-frame updates of the scenery's behaviours in the playing level.
void BM_RoadsideAmbientUpdates(benchmark::State& state) {
  PlayedLevel played(static_cast<int>(state.range(0)));
  const std::vector<cb::Behaviour*> behaviours = played.updaters();
  // The frame that ran last gave them their times; the same calls again cost what a frame's do.
  for (auto _ : state)
    for (cb::Behaviour* b : behaviours) b->on_update();
  state.counters["behaviours"] = static_cast<double>(behaviours.size());
}
BENCHMARK(BM_RoadsideAmbientUpdates)->Arg(1)->Arg(3)->Arg(10)->Unit(benchmark::kMicrosecond);

// The whole level frame; second arg what of the living scenery is kept: 0 none, 1 the street
// lights, 2 the rest (yards, ornaments, water, marker), 3 all. Its share: 3 against 0.
void BM_LevelFrameWithScenery(benchmark::State& state) {
  auto start = [&] {
    auto played = std::make_unique<PlayedLevel>(static_cast<int>(state.range(0)));
    if (state.range(1) != 3) played->strip(3 - static_cast<int>(state.range(1)));
    return played;
  };
  auto played = start();
  for (auto _ : state) {
    if (!played->step()) {
      state.PauseTiming();
      played = start();
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_LevelFrameWithScenery)
    ->Args({3, 0})
    ->Args({3, 3})
    ->Args({10, 0})
    ->Args({10, 1})
    ->Args({10, 2})
    ->Args({10, 3})->Unit(benchmark::kMicrosecond);

}  // namespace
