// The garage: a frame of the menu scene with the garage open (all four buses shown, every decal
// and logo on), and opening it from scratch (its item art is promised, painted when first drawn:
// launch_bench has that figure).

#include "menu/main_menu.h"
#include "platform/art_library.h"
#include "platform/engine.h"
#include "platform/object.h"
#include "platform/ui.h"
#include "scenes/scene_registry.h"
#include "platform/process_state.h"
#include "state/saved_keys.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

// The menu scene loaded past its first start, the garage opened on bus 0. False when it is not.
bool open_garage(cb::Engine& engine) {
  engine.store().SetInt(cb::keys::GetInfo, 1);
  engine.store().SetInt(cb::keys::onceOnce, 1);
  // A player past the first run: the company editor does not come up over the menu.
  engine.store().SetInt(cb::keys::Setit, 1);
  engine.store().SetInt(cb::keys::EditProfile, 1);
  engine.load_scene(1);
  engine.frame(1.0 / 60);
  cb::Scene* scene = engine.active_scene();
  cb::GameObject* button = scene ? scene->find("OpenGarage") : nullptr;
  if (!button || !button->get<cb::Button>()->click()) return false;
  engine.frame(1.0 / 60);
  cb::GameObject* garage = engine.active_scene()->find("Garage");
  return garage && garage->active_in_hierarchy();
}

void BM_GarageFrame(benchmark::State& state) {
  cb::reset_process_state();
  cb::Engine engine;
  cb::scenes::register_scenes(engine, std::filesystem::path(CITYBUS_SOURCE_DIR) / "data");
  if (!open_garage(engine)) {
    state.SkipWithError("the garage did not open");
    return;
  }
  // The worst case: every bus and everything it can wear on at once.
  cb::Scene& scene = *engine.active_scene();
  for (int b = 0; b < 4; ++b) {
    cb::GameObject* bus = scene.find("GarageBus" + std::to_string(b));
    if (!bus) continue;
    bus->set_active(true);
    if (cb::GameObject* logo = bus->find("Logo")) logo->set_active(true);
    if (cb::GameObject* designs = bus->find("Designs"))
      for (const auto& d : designs->children()) d->set_active(true);
  }
  engine.run_frames(60);
  state.counters["behaviours"] = static_cast<double>(engine.behaviour_count());
  for (auto _ : state) engine.frame(1.0 / 60);
}
BENCHMARK(BM_GarageFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_GarageOpening(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    cb::reset_process_state();
    cb::ArtLibrary::shared().clear();
    auto engine = std::make_unique<cb::Engine>();
    cb::scenes::register_scenes(*engine, std::filesystem::path(CITYBUS_SOURCE_DIR) / "data");
    state.ResumeTiming();
    const bool opened = open_garage(*engine);
    state.PauseTiming();
    if (!opened) {
      state.SkipWithError("the garage did not open");
      break;
    }
    engine.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_GarageOpening)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace
