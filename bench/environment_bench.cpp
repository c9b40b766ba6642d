// The weather's share of the level scene: a mode-one frame with and without the weather's
// objects (the panel, the pick, the sun and its places), and one press of a preset button.

#include "app/autoplay.h"
#include "environment/weather_change.h"
#include "menu/main_menu.h"
#include "platform/engine.h"
#include "platform/object.h"
#include "platform/process_state.h"
#include "platform/scene.h"
#include "scenes/scene_registry.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

namespace {

constexpr int kModeOneScene = 2;

struct LevelOne {
  cb::Engine engine;
  cb::scenes::SceneData data;
  std::unique_ptr<cb::app::Autoplay> driver;

  LevelOne() {
    cb::reset_process_state();
    data = cb::scenes::register_scenes(engine, std::filesystem::path(CITYBUS_SOURCE_DIR) / "data");
    cb::MainMenu::LevelNumber = 1;
    cb::MainMenu::carNumber = 0;
    engine.load_scene(kModeOneScene);
    driver = std::make_unique<cb::app::Autoplay>(engine, data.mode_one->levels[0], 0, nullptr);
    for (int i = 0; i < 120; ++i) frame();
  }
  // One frame; the level starts again when the driver has played it to its end.
  void frame() {
    engine.frame(1.0 / 60);
    if (!driver->after_frame()) {
      engine.load_scene(kModeOneScene);
      driver = std::make_unique<cb::app::Autoplay>(engine, data.mode_one->levels[0], 0, nullptr);
    }
  }
};

// Arg 1: the scene as built; arg 0: the weather's objects switched off.
void BM_ModeOneFrameWeather(benchmark::State& state) {
  LevelOne level;
  if (state.range(0) == 0)
    for (const char* name : {"Weather_change", "GameScene", "Directional Light", "Light Places"})
      if (cb::GameObject* o = level.engine.active_scene()->find(name)) o->set_active(false);
  for (auto _ : state) level.frame();
}
BENCHMARK(BM_ModeOneFrameWeather)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// One preset button pressed, the five in turn: marks, light, sky, fog, 33 materials, effects.
void BM_WeatherPresetPress(benchmark::State& state) {
  LevelOne level;
  cb::Weather_change& panel = *cb::Weather_change::Instance;
  int k = 0;
  for (auto _ : state) {
    panel.apply(k);
    k = (k + 1) % 5;
  }
}
BENCHMARK(BM_WeatherPresetPress)->Unit(benchmark::kMicrosecond);

}  // namespace
