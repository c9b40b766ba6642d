/*
 * Builds two separate things: the fuel stops along the road and the fuel screens of the UI. A stop
 * is a root turned to the route's heading, with a trigger volume and the station under it. The
 * screens are a gauge and a button on the driving HUD plus a dialog panel, and their buttons call
 * straight into the level controller. The controller in turn receives the panel and the message,
 * so that it can reach what was built here.
 */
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
#include "scenes/hud_kit.h"
#include "scenes/panel_kit.h"
#include "scenes/ui_kit.h"
#include "scenes/ui_prefabs.h"
#include "state/money_facts.h"

#include <functional>
#include <string>

namespace cb::scenes {

namespace {

// The volume is centred on the lane, so it reaches half a metre past the lane on each side.
constexpr float kVolumeWidth = kLaneWidth + 1.0f;
constexpr float kVolumeHeight = 5.0f;
constexpr glm::vec2 kBuy{270.0f, 60.0f};
constexpr glm::vec4 kFuelColour{1.0f, 0.6f, 0.1f, 1.0f};
constexpr glm::vec4 kFuelCard{0.08f, 0.09f, 0.12f, 0.78f};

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
  // Lifted by half its height to stand on the road; along z it stays centred, reaching 15 m before
  // and 15 m after the stop's origin.
  box.center = {0.0f, kVolumeHeight / 2.0f, 0.0f};
  parts.volume = &volume;

  add_fuel_station(root, palette);
  return parts;
}

void add_fuel_stops(GameObject& level_root, const LevelLayout& level, Palette& palette) {
  // The index pairs the i-th distance along the route with the i-th place object, so both must
  // keep the same order.
  for (std::size_t i = 0; i < level.fuel_stops.size(); ++i)
    build_fuel_stop(reserved_place(level_root, "FuelStop", i), route_at(level.route, level.fuel_stops[i]), palette);
}

FuelScreens build_fuel_screens(GameObject& canvas, GameObject& driving, LevelController& game) {
  // The button callbacks capture this plain pointer, so the controller must outlive the screens.
  LevelController* g = &game;
  FuelScreens screens;

  // Beside the speedometer: a pump and the framed gauge (HudGauges colours it by the tank).
  GameObject& fuel_box = ui_panel(driving, "FuelBox", box({0.5f, 0.0f}, {170.0f, 44.0f}, {225.0f, 46.0f}), kFuelCard);
  ui_icon(fuel_box, "FuelLabel", IconKind::FuelPump, box({0.0f, 0.5f}, {32.0f, 32.0f}, {22.0f, 0.0f}));
  GameObject& frame = ui_panel(fuel_box, "FuelFrame", box({1.0f, 0.5f}, {120.0f, 24.0f}, {-66.0f, 0.0f}), {1.0f, 1.0f, 1.0f, 0.25f});
  // At 116 by 20 inside a frame of 120 by 24, the gauge leaves a border of 2 on each side.
  Image& gauge = ui_image(frame, "FuelGauge", "fuel_gauge", box({0.5f, 0.5f}, {116.0f, 20.0f}));
  gauge.color = kFuelColour;
  screens.gauge = &gauge.object().add<fuelbar>();
  screens.button = &ui_button(driving, "FuelPanelActive", "Refuel", box({1.0f, 0.5f}, {220.0f, 72.0f}, {-134.0f, -80.0f}),
                              "FuelPanelActive", [g] { g->FuelPanelActive(); }, false)
                        .object();
  screens.button->get<UiRect>()->color = {0.12f, 0.45f, 0.2f, 0.92f};

  GameObject& panel = dialog_card(canvas, "Fuelpanel", {600.0f, 460.0f}, "Fuel");
  Text& tank = ui_text(panel, "TankCaption", "Tank", UiPlace{{0.0f, 1.0f}, {0.25f, 1.0f}, {32.0f, -124.0f}, {0.0f, -88.0f}}, 20);
  tank.color = {0.78f, 0.80f, 0.86f, 1.0f};
  Image& level = ui_image(panel, "FuelPanelGauge", "fuel_gauge",
                          UiPlace{{0.25f, 1.0f}, {1.0f, 1.0f}, {8.0f, -118.0f}, {-32.0f, -94.0f}});
  level.color = kFuelColour;
  screens.panel_gauge = &level.object().add<dummyfuelbar>();
  panel.add<CoinsReadout>().text = &fact_row(panel, 1, "Balance", "FuelBalance", "");

  struct Entry {
    const char* name;
    std::string label;
    int row;
    float x;
    std::function<void()> press;
  };
  // The prices come from the money constants, but the fuel amounts are plain text, so a change to
  // what these calls add must be repeated here. Buttons are 270 wide and sit at -140 and 140,
  // which leaves a gap of 10 between a pair.
  const Entry entries[] = {
      {"Fuel100", "+25 fuel - " + std::to_string(money::kFuel100Price) + " coins", 2, -140.0f, [g] { g->Fuel100(); }},
      {"Fuel300", "+50 fuel - " + std::to_string(money::kFuel300Price) + " coins", 2, 140.0f, [g] { g->Fuel300(); }},
      {"Fuel500", "Full tank - " + std::to_string(money::kFuel500Price) + " coins", 1, -140.0f, [g] { g->Fuel500(); }},
      {"ShowRewarded1", "Full tank - watch a video", 1, 140.0f, [g] { g->ShowRewarded1(); }},
  };
  for (const Entry& e : entries)
    outline_button(ui_button(panel, e.name, e.label, button_row(e.row, e.x, kBuy), e.name, e.press));
  back_step(accent_button(ui_button(panel, "FuelPanelClose", "Drive on", button_row(0, 0.0f, {260.0f, 60.0f}), "FuelPanelClose",
                                    [g] { g->FuelPanelClose(); })));
  screens.panel = &panel;

  // Added after the buttons so that it comes later among the panel's children, and hidden again by
  // its own OK button.
  GameObject& nocoins = not_enough_coins_message(panel, "FuelNoCoins", "FuelNoCoinsOk", "FuelNoCoins.SetActive(false)");
  screens.nocoins = &nocoins;

  // The controller gets plain pointers to objects that belong to the canvas.
  game.Fuelpanel = &panel;
  game.nocoins = &nocoins;
  return screens;
}

}  // namespace cb::scenes
