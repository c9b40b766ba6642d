// Launch: what the game does before its window shows the first frame. Dressing the buses from
// the saved looks used to paint every garage picture (133 of them); it now only promises
// them to the art library, each painted when first drawn. The second figure is the painting all
// of them costs, paid only by a player who opens every garage tab.

#include "platform/art_library.h"
#include "platform/key_value_store.h"
#include "garage/garage_catalogue.h"
#include "scenes/bus_looks.h"
#include "scenes/bus_specs.h"
#include "scenes/garage_art.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> every_garage_picture() {
  namespace art = cb::scenes::garage_art;
  std::vector<std::string> names{art::coin_icon()};
  for (int bus = 0; bus < cb::scenes::kBusCount; ++bus) {
    for (int skin = 0; skin < cb::garage::kSkins; ++skin) names.push_back(art::skin_texture(bus, skin));
    names.push_back(art::white_texture(bus));
  }
  auto family = [&names](int count, std::string (*name)(int)) {
    for (int i = 0; i < count; ++i) names.push_back(name(i));
  };
  family(cb::garage::kSeats, art::seat_texture);
  family(cb::garage::kTyres, art::tyre_sprite);
  family(cb::garage::kRims, art::rim_sprite);
  family(cb::garage::kLogos, art::logo_sprite);
  family(cb::garage::kDesigns, art::decal_sprite);
  family(cb::garage::kDrivers, art::driver_portrait);
  family(cb::garage::kColors, art::paint_swatch);
  return names;
}

void BM_DressBusesAtLaunch(benchmark::State& state) {
  const cb::KeyValueStore store;
  for (auto _ : state) {
    state.PauseTiming();
    cb::ArtLibrary::shared().clear();
    state.ResumeTiming();
    cb::scenes::dress_buses_from_saved(store);
  }
}
BENCHMARK(BM_DressBusesAtLaunch)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

void BM_PaintEveryGaragePicture(benchmark::State& state) {
  const cb::KeyValueStore store;
  const std::vector<std::string> names = every_garage_picture();
  for (auto _ : state) {
    state.PauseTiming();
    cb::ArtLibrary::shared().clear();
    cb::scenes::dress_buses_from_saved(store);
    state.ResumeTiming();
    for (const std::string& n : names) benchmark::DoNotOptimize(cb::ArtLibrary::shared().find(n));
  }
  state.counters["pictures"] = static_cast<double>(names.size());
}
BENCHMARK(BM_PaintEveryGaragePicture)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace
