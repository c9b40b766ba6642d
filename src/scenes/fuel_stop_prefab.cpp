#include "scenes/fuel_stop_prefab.h"

#include "level/dummy_fuelbar.h"
#include "level/fuelbar.h"
#include "level/level_controller.h"
#include "platform/object.h"
#include "platform/physics.h"
#include "scenes/level_layout.h"
#include "scenes/palette.h"
#include "scenes/plaza_kit.h"
#include "scenes/reserved_place.h"
#include "scenes/road_plan.h"
#include "scenes/ui_prefabs.h"

#include <functional>

namespace cb::scenes {

namespace {

constexpr float kVolumeWidth = kLaneWidth + 1.0f;
constexpr float kVolumeHeight = 5.0f;
constexpr glm::vec4 kDim{0.0f, 0.0f, 0.0f, 0.75f};
constexpr glm::vec2 kBuy{300.0f, 60.0f};
constexpr glm::vec4 kFuelColour{1.0f, 0.6f, 0.1f, 1.0f};

}  // namespace

FuelStopParts build_fuel_stop(GameObject& parent, const RouteSpot& spot, Palette& palette) {
  FuelStopParts parts;
  GameObject& root = parent.add_child("Fuel Stop");
  root.set_position(spot.position);
  root.set_rotation(heading_rotation(heading_of(spot.direction)));
  parts.root = &root;

  GameObject& volume = root.add_child("FuelStop");
  volume.set_tag("FuelStop");
  auto& box = volume.add<BoxCollider>();
  box.trigger = true;
  box.size = {kVolumeWidth, kVolumeHeight, kFuelStopLength};
  box.center = {0.0f, kVolumeHeight / 2.0f, 0.0f};
  parts.volume = &volume;

  add_fuel_station(root, palette);
  return parts;
}

void add_fuel_stops(GameObject& level_root, const LevelLayout& level, Palette& palette) {
  for (std::size_t i = 0; i < level.fuel_stops.size(); ++i)
    build_fuel_stop(reserved_place(level_root, "FuelStop", i), route_at(level.route, level.fuel_stops[i]), palette);
}

FuelScreens build_fuel_screens(GameObject& canvas, GameObject& driving, LevelController& game) {
  LevelController* g = &game;
  FuelScreens screens;

  ui_text(driving, "FuelLabel", "FUEL", box({0.3f, 0.94f}, {80.0f, 30.0f}), 20);
  Image& gauge = ui_image(driving, "FuelGauge", "fuel_gauge", box({0.4f, 0.94f}, {180.0f, 22.0f}));
  gauge.color = kFuelColour;
  screens.gauge = &gauge.object().add<fuelbar>();
  screens.button = &ui_button(driving, "FuelPanelActive", "Refuel", box({0.5f, 0.42f}, {240.0f, 70.0f}),
                              "FuelPanelActive", [g] { g->FuelPanelActive(); }, false)
                        .object();

  GameObject& panel = ui_panel(canvas, "Fuelpanel", fill(), kDim, false);
  ui_text(panel, "Title", "Fuel", box({0.5f, 0.86f}, {400.0f, 70.0f}), 48);
  Image& level = ui_image(panel, "FuelPanelGauge", "fuel_gauge", box({0.5f, 0.74f}, {420.0f, 36.0f}));
  level.color = kFuelColour;
  screens.panel_gauge = &level.object().add<dummyfuelbar>();

  struct Entry {
    const char* name;
    const char* label;
    float y;
    std::function<void()> press;
  };
  const Entry entries[] = {
      {"Fuel100", "+25 fuel - 100 coins", 0.6f, [g] { g->Fuel100(); }},
      {"Fuel300", "+50 fuel - 300 coins", 0.5f, [g] { g->Fuel300(); }},
      {"Fuel500", "Full tank - 500 coins", 0.4f, [g] { g->Fuel500(); }},
      {"ShowRewarded1", "Full tank - watch a video", 0.3f, [g] { g->ShowRewarded1(); }},
      {"FuelPanelClose", "Drive on", 0.16f, [g] { g->FuelPanelClose(); }},
  };
  for (const Entry& e : entries) ui_button(panel, e.name, e.label, box({0.5f, e.y}, kBuy), e.name, e.press);
  screens.panel = &panel;

  GameObject& nocoins = not_enough_coins_message(panel, "FuelNoCoins", "FuelNoCoinsOk", "FuelNoCoins.SetActive(false)");
  screens.nocoins = &nocoins;

  game.Fuelpanel = &panel;
  game.nocoins = &nocoins;
  return screens;
}

}  // namespace cb::scenes
