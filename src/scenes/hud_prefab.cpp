#include "scenes/hud_prefab.h"

#include "level/brake.h"
#include "level/gameplay.h"
#include "level/light_system.h"
#include "menu/main_menu.h"
#include "platform/dashboard.h"
#include "platform/mobile_controls.h"
#include "platform/object.h"
#include "platform/vehicle_camera.h"
#include "scenes/bay_hint.h"
#include "scenes/ui_kit.h"

#include <functional>
#include <iterator>
#include <string>
#include <utility>

namespace cb::scenes {

namespace {

constexpr glm::vec2 kSmall{150.0f, 44.0f};

// The light buttons act on the bus the player drives, looked up when pressed.
std::function<void()> on_lights(const std::vector<GameObject*>& buses, std::function<void(Light_system&)> act) {
  return [buses, act = std::move(act)] {
    const auto i = static_cast<std::size_t>(MainMenu::carNumber);
    if (i < buses.size() && buses[i])
      if (auto* lights = buses[i]->get<Light_system>()) act(*lights);
  };
}

void add_driving_controls(HudParts& hud, const std::vector<GameObject*>& buses) {
  GameObject& controls = ui_panel(*hud.driving, "ControlerButtons", fill(), glm::vec4(0.0f));
  hud.controls = &controls;
  GameObject& wheel = ui_panel(controls, "Steering Wheel Controls", fill(), glm::vec4(0.0f));
  ui_image(wheel, "Steering Wheel", "steering_wheel", box({0.12f, 0.22f}, {220.0f, 220.0f}));
  ui_image(wheel, "Accelerator", "pedal_accelerator", box({0.93f, 0.2f}, {90.0f, 160.0f}));
  GameObject& touch = ui_panel(controls, "Button Controls", fill(), glm::vec4(0.0f));
  ui_image(touch, "Left", "arrow_left", box({0.07f, 0.16f}, {110.0f, 110.0f}));
  ui_image(touch, "Right", "arrow_right", box({0.19f, 0.16f}, {110.0f, 110.0f}));
  ui_image(touch, "Accelerator", "pedal_accelerator", box({0.93f, 0.2f}, {90.0f, 160.0f}));
  auto& scheme = controls.add<MobileControls>();
  scheme.steering_wheel_controls = &wheel;
  scheme.button_controls = &touch;

  GameObject& pedal = ui_panel(controls, "Brake Pedal", box({0.84f, 0.2f}, {90.0f, 160.0f}), glm::vec4(0.0f));
  auto& brakes = pedal.add<brake>();
  brakes.Car = buses;
  for (GameObject* bus : buses) brakes.BrakeLights.push_back(bus ? bus->find("Brake Lights") : nullptr);
  ui_button(pedal, "BrakeStart", "Brake", box({0.5f, 0.7f}, {90.0f, 90.0f}), "BrakeStart", [b = &brakes] { b->BrakeStart(); });
  ui_button(pedal, "BrakeEnd", "Release", box({0.5f, 0.2f}, {90.0f, 50.0f}), "BrakeEnd", [b = &brakes] { b->BrakeEnd(); });
  hud.pedal = &brakes;

  GameObject& dash = ui_panel(controls, "Dashboard", box({0.72f, 0.08f}, {220.0f, 60.0f}), glm::vec4(0.0f));
  auto& dashboard = dash.add<Dashboard>();
  dashboard.spritess.push_back(&ui_image(dash, "Neutral Sprite", "gear_neutral", box({0.25f, 0.5f}, {50.0f, 50.0f})).object());
  ui_button(dash, "neutral", "N", box({0.25f, 0.5f}, {60.0f, 50.0f}), "neutral", [d = &dashboard] { d->neutral(); });
  ui_button(dash, "stop", "P", box({0.75f, 0.5f}, {60.0f, 50.0f}), "stop", [d = &dashboard] { d->stop(); });
}

void add_cabin_buttons(HudParts& hud, LevelController& game, const std::vector<GameObject*>& buses, VehicleCamera& camera) {
  GameObject& column = ui_panel(*hud.driving, "Cabin Buttons", box({0.07f, 0.62f}, {160.0f, 560.0f}), glm::vec4(0.0f));
  struct Entry {
    const char* name;
    const char* label;
    std::function<void()> press;
  };
  std::vector<Entry> entries = {
      {"Engine", "Engine", [g = &game] { g->Engine(); }},
      {"AC", "A/C", [g = &game] { g->AC(); }},
      {"Wiper", "Wipers", [g = &game] { g->Wiper(); }},
  };
  // The mirror and the drag switch belong to mode one's cabin only.
  if (auto* mode_one = dynamic_cast<Gameplay*>(&game)) {
    entries.push_back({"Mirror", "Mirror", [g = mode_one] { g->Mirror(); }});
    entries.push_back({"dragUp", "Drag +", [g = mode_one] { g->dragUp(); }});
    entries.push_back({"dragdown", "Drag -", [g = mode_one] { g->dragdown(); }});
  }
  entries.insert(entries.end(), {
      {"SPED", "Speed x", [g = &game] { g->SPED(); }},
      {"headLightFunction", "Lights", on_lights(buses, [](Light_system& l) { l.headLightFunction(); })},
      {"StartLight0", "<", on_lights(buses, [](Light_system& l) { l.StartLight(0); })},
      {"BothIndicator", "Hazard", on_lights(buses, [](Light_system& l) { l.BothIndicator(); })},
      {"StartLight1", ">", on_lights(buses, [](Light_system& l) { l.StartLight(1); })},
      {"ChangeView", "Camera", [c = &camera] { c->next_view(); }},
  });
  const float rows = static_cast<float>(entries.size());
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const float y = 1.0f - (static_cast<float>(i) + 0.5f) / rows;
    std::string operation = entries[i].name;
    if (operation == "StartLight0") operation = "StartLight(0)";
    if (operation == "StartLight1") operation = "StartLight(1)";
    ui_button(column, entries[i].name, entries[i].label, box({0.5f, y}, kSmall), operation, entries[i].press);
  }

  GameObject& panel = ui_panel(*hud.driving, "SPEED_BOOST", box({0.2f, 0.55f}, {170.0f, 110.0f}),
                               {0.1f, 0.1f, 0.1f, 0.8f}, false);
  ui_button(panel, "Speed1X", "1x", box({0.5f, 0.75f}, kSmall), "Speed1X", [g = &game] { g->Speed1X(); });
  ui_button(panel, "Speed2X", "2x", box({0.5f, 0.25f}, kSmall), "Speed2X", [g = &game] { g->Speed2X(); });
  hud.speed_panel = &panel;
}

}  // namespace

HudParts build_hud(GameObject& canvas, LevelController& game, const std::vector<GameObject*>& buses, VehicleCamera& camera) {
  HudParts hud;
  GameObject& driving = ui_panel(canvas, "DrivingCanvas", fill(), glm::vec4(0.0f));
  hud.driving = &driving;

  hud.interior = &ui_image(driving, "Interior", "cabin_overlay", box({0.5f, 0.06f}, {640.0f, 90.0f})).object();
  hud.speed = &ui_text(driving, "Speed", "0\nKMH", box({0.5f, 0.1f}, {160.0f, 70.0f}), 32);
  hud.coins = &ui_text(driving, "Coins", "0", box({0.2f, 0.94f}, {200.0f, 40.0f}));
  hud.memoryfar = &ui_text(driving, "memoryfar", "", box({0.2f, 0.89f}, {120.0f, 30.0f}), 18);
  ui_button(driving, "Pause", "II", box({0.04f, 0.93f}, {70.0f, 70.0f}), "Pause", [g = &game] { g->Pause(); });

  GameObject& hint = driving.add_child("Bay Hint");
  hud.bay_hint = &hint.add<BayHint>();
  hud.bay_hint->label = &ui_text(hint, "Text", "", box({0.5f, 0.92f}, {900.0f, 36.0f}), 22);
  hud.bay_hint->buses = buses;

  hud.map = &ui_image(driving, "Map", "minimap_frame", box({0.88f, 0.82f}, {260.0f, 236.0f})).object();

  // Named as the stop controller knows it; it calls the level controller's door operation.
  hud.door_button = &ui_button(driving, "DoorOpenBtn", "Open Door", box({0.5f, 0.3f}, {240.0f, 80.0f}),
                               "BusDoorButton", [g = &game] { g->BusDoorButton(); }, false)
                         .object();

  for (const auto& [name, anchor] : {std::pair{"Indicator Arrow Left", 0.42f}, std::pair{"Indicator Arrow Right", 0.58f}}) {
    Image& arrow = ui_image(driving, name, name, box({anchor, 0.16f}, {60.0f, 50.0f}));
    arrow.color = {0.2f, 1.0f, 0.2f, 1.0f};
    arrow.set_enabled(false);
    hud.indicators.push_back(&arrow);
  }

  add_cabin_buttons(hud, game, buses, camera);
  add_driving_controls(hud, buses);
  return hud;
}

}  // namespace cb::scenes
