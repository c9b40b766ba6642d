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
#include "scenes/guidance.h"
#include "scenes/hud_gauges.h"
#include "scenes/hud_kit.h"
#include "scenes/ui_kit.h"

#include <functional>
#include <string>
#include <utility>

namespace cb::scenes {

namespace {

// The HUD at 720p: the left column (pause, cabin), the top line (coins, objective), the dial at
// the bottom centre, the pedals at the bottom right and the steering at the bottom left.
constexpr float kIcon = 64.0f;       // an always-visible icon button
constexpr float kCabinIcon = 56.0f;  // a button of the cabin panel
constexpr float kGap = 8.0f;
constexpr glm::vec4 kCard{0.08f, 0.09f, 0.12f, 0.78f};
constexpr glm::vec4 kAccent{1.0f, 0.78f, 0.2f, 1.0f};
constexpr glm::vec2 kPedal{90.0f, 160.0f};
constexpr float kDial = 112.0f;
constexpr float kDialFloor = 8.0f;  // the dial's gap to the bottom: the bus's rear stays in view over it
// The top centre, from the top: the objective line, the bay hint, the notice slot, a scripted
// view's caption, the mirror.
constexpr float kHintTop = kMargin + 52.0f;
constexpr float kNoticeTop = kHintTop + 40.0f;
constexpr float kNoticeHeight = 48.0f;
constexpr float kCaptionTop = kNoticeTop + kNoticeHeight + 8.0f;  // a scripted view's caption
constexpr float kCaptionHeight = 52.0f;
constexpr float kMirrorTop = kCaptionTop + kCaptionHeight + 8.0f;

const glm::vec2 kTopLeft{0.0f, 1.0f}, kBottomLeft{0.0f, 0.0f}, kBottomRight{1.0f, 0.0f};

// The light buttons act on the bus the player drives, looked up when pressed.
std::function<void()> on_lights(const std::vector<GameObject*>& buses, std::function<void(Light_system&)> act) {
  return [buses, act = std::move(act)] {
    const auto i = static_cast<std::size_t>(MainMenu::carNumber);
    if (i < buses.size() && buses[i])
      if (auto* lights = buses[i]->get<Light_system>()) act(*lights);
  };
}

Image& control_image(GameObject& parent, std::string name, std::string sprite, const UiPlace& place, DriveControl kind) {
  Image& image = ui_image(parent, std::move(name), std::move(sprite), place);
  image.object().add<OnScreenControl>().kind = kind;
  return image;
}

void add_driving_controls(HudParts& hud, const std::vector<GameObject*>& buses) {
  GameObject& controls = ui_panel(*hud.driving, "ControlerButtons", fill(), glm::vec4(0.0f));
  hud.controls = &controls;
  const UiPlace accelerator = corner(kBottomRight, kPedal, {kMargin, kMargin});
  GameObject& wheel = ui_panel(controls, "Steering Wheel Controls", fill(), glm::vec4(0.0f));
  control_image(wheel, "Steering Wheel", "steering_wheel", corner(kBottomLeft, {200.0f, 200.0f}, {kMargin, kMargin}),
                DriveControl::Wheel);
  control_image(wheel, "Accelerator", "pedal_accelerator", accelerator, DriveControl::Throttle);
  GameObject& touch = ui_panel(controls, "Button Controls", fill(), glm::vec4(0.0f));
  for (const auto& [name, sprite, x, kind] :
       {std::tuple{"Left", "arrow_left", kMargin, DriveControl::SteerLeft},
        std::tuple{"Right", "arrow_right", kMargin + 112.0f, DriveControl::SteerRight}}) {
    Image& arrow = control_image(touch, name, sprite, corner(kBottomLeft, {100.0f, 100.0f}, {x, kMargin}), kind);
    arrow.color = {1.0f, 1.0f, 1.0f, 0.9f};
  }
  control_image(touch, "Accelerator", "pedal_accelerator", accelerator, DriveControl::Throttle);
  auto& scheme = controls.add<MobileControls>();
  scheme.steering_wheel_controls = &wheel;
  scheme.button_controls = &touch;

  GameObject& pedal =
      ui_panel(controls, "Brake Pedal", corner(kBottomRight, kPedal, {kMargin + kPedal.x + 10.0f, kMargin}), glm::vec4(0.0f));
  auto& brakes = pedal.add<brake>();
  brakes.Car = buses;
  for (GameObject* bus : buses) brakes.BrakeLights.push_back(bus ? bus->find("Brake Lights") : nullptr);
  icon_button(pedal, "BrakeStart", IconKind::Brake, "Brake", corner({0.5f, 1.0f}, {90.0f, 100.0f}, {0.0f, 0.0f}),
              "BrakeStart", [b = &brakes] { b->BrakeStart(); });
  icon_button(pedal, "BrakeEnd", IconKind::Release, "Release the brake", corner({0.5f, 0.0f}, {90.0f, 52.0f}, {0.0f, 0.0f}),
              "BrakeEnd", [b = &brakes] { b->BrakeEnd(); });
  hud.pedal = &brakes;

  // Neutral and park stacked left of the brake; the neutral ring lights the N while it shows.
  const float x = kMargin + 2.0f * kPedal.x + 20.0f;
  GameObject& dash = ui_panel(controls, "Dashboard", corner(kBottomRight, {56.0f, 120.0f}, {x, kMargin}), glm::vec4(0.0f));
  auto& dashboard = dash.add<Dashboard>();
  Button& neutral = icon_button(dash, "neutral", IconKind::GearN, "Neutral", corner({0.5f, 1.0f}, {56.0f, 56.0f}, {0.0f, 0.0f}),
                                "neutral", [d = &dashboard] { d->neutral(); });
  Image& ring = ui_image(neutral.object(), "Neutral Sprite", "gear_neutral", fill());
  ring.color = kAccent;
  dashboard.spritess.push_back(&ring.object());
  icon_button(dash, "stop", IconKind::GearP, "Park", corner({0.5f, 0.0f}, {56.0f, 56.0f}, {0.0f, 0.0f}), "stop",
              [d = &dashboard] { d->stop(); });
}

// The cabin panel folds out of the cabin button: a grid of icon buttons.
void add_cabin(HudParts& hud, LevelController& game, const std::vector<GameObject*>& buses) {
  const glm::vec2 size{3.0f * kCabinIcon + 4.0f * kGap, 4.0f * kCabinIcon + 5.0f * kGap};
  const float top = kMargin + kIcon + 12.0f;
  // Folded at the start: the road is what matters. The engine has its own button under the
  // cabin button, since nothing drives before it runs.
  GameObject& panel =
      ui_panel(*hud.driving, "CabinPanel", corner(kTopLeft, size, {kMargin + kIcon + kGap, top}), kCard, false);
  hud.cabin_panel = &panel;
  Button& cabin = icon_button(*hud.driving, "Cabin", IconKind::Cabin, "Cabin controls",
                              corner(kTopLeft, {kIcon, kIcon}, {kMargin, top}), "Cabin",
                              [p = &panel] { p->set_active(!p->active_self()); });
  hud.cabin_button = &cabin.object();
  Button& engine = icon_button(*hud.driving, "Engine", IconKind::Engine, "Engine",
                               corner(kTopLeft, {kIcon, kIcon}, {kMargin, top + kIcon + kGap}), "Engine",
                               [g = &game, p = &panel] { g->Engine(); p->set_active(false); });
  hud.engine_icon = engine.object().find("Icon")->get<Icon>();

  struct Entry {
    const char* name;
    const char* operation;
    IconKind icon;
    const char* tip;
    std::function<void()> press;
  };
  // The mirror and the drag switch belong to mode one's cabin only.
  auto* mode_one = dynamic_cast<Gameplay*>(&game);
  std::vector<Entry> entries = {
      {"AC", "AC", IconKind::Fan, "Air conditioning", [g = &game] { g->AC(); }},
      {"Wiper", "Wiper", IconKind::Wiper, "Wipers", [g = &game] { g->Wiper(); }},
      {"headLightFunction", "headLightFunction", IconKind::Lamp, "Headlights",
       on_lights(buses, [](Light_system& l) { l.headLightFunction(); })},
  };
  if (mode_one) entries.push_back({"Mirror", "Mirror", IconKind::Mirror, "Rear mirror", [g = mode_one] { g->Mirror(); }});
  entries.insert(entries.end(), {
      {"SPED", "SPED", IconKind::SpeedFactor, "Speed shown: 1x or 2x", [g = &game] { g->SPED(); }},
      {"StartLight0", "StartLight(0)", IconKind::ArrowLeft, "Left indicator",
       on_lights(buses, [](Light_system& l) { l.StartLight(0); })},
      {"BothIndicator", "BothIndicator", IconKind::Hazard, "Hazard lights",
       on_lights(buses, [](Light_system& l) { l.BothIndicator(); })},
      {"StartLight1", "StartLight(1)", IconKind::ArrowRight, "Right indicator",
       on_lights(buses, [](Light_system& l) { l.StartLight(1); })},
  });
  if (mode_one)
    entries.insert(entries.end(), {
        {"dragUp", "dragUp", IconKind::DragUp, "Slow down when coasting", [g = mode_one] { g->dragUp(); }},
        {"dragdown", "dragdown", IconKind::DragDown, "Coast freely", [g = mode_one] { g->dragdown(); }},
    });
  int i = 0;
  for (const Entry& e : entries) {
    const glm::vec2 from{kGap + static_cast<float>(i % 3) * (kCabinIcon + kGap),
                         kGap + static_cast<float>(i / 3) * (kCabinIcon + kGap)};
    Button& b = icon_button(panel, e.name, e.icon, e.tip, corner(kTopLeft, {kCabinIcon, kCabinIcon}, from), e.operation, e.press);
    if (e.icon == IconKind::Hazard) b.object().find("Icon")->get<Icon>()->color = {1.0f, 0.45f, 0.2f, 1.0f};
    ++i;
  }

  // The speed display's choice, in the panel's last row, which no button takes in either mode.
  const float row = kGap + 3.0f * (kCabinIcon + kGap);
  GameObject& speed = ui_panel(panel, "SPEED_BOOST",
                               corner(kTopLeft, {2.0f * kCabinIcon + 2.0f * kGap, kCabinIcon + kGap},
                                      {kCabinIcon + 1.5f * kGap, row - kGap / 2.0f}),
                               kCard, false);
  ui_button(speed, "Speed1X", "1x", corner(kTopLeft, {kCabinIcon, kCabinIcon}, {kGap / 2.0f, kGap / 2.0f}), "Speed1X",
            [g = &game] { g->Speed1X(); });
  ui_button(speed, "Speed2X", "2x", corner(kTopLeft, {kCabinIcon, kCabinIcon}, {kCabinIcon + 1.5f * kGap, kGap / 2.0f}),
            "Speed2X", [g = &game] { g->Speed2X(); });
  hud.speed_panel = &speed;
}

// Bottom centre: the speedometer with the number inside, the indicator arrows either side.
void add_dial(HudParts& hud, const std::vector<GameObject*>& buses) {
  // Low and compact, so the chase view keeps the bus's rear in sight above it.
  GameObject& dial = ui_panel(*hud.driving, "Speedometer", corner({0.5f, 0.0f}, {kDial, kDial}, {0.0f, kDialFloor}),
                              glm::vec4(0.0f));
  auto& gauges = hud.driving->add<HudGauges>();
  gauges.buses = buses;
  gauges.dial = &dial.add<Dial>();
  hud.speed = &ui_text(dial, "Speed", "0\nKMH", box({0.5f, 0.5f}, {84.0f, 60.0f}, {0.0f, 4.0f}), 24);
  Text& gear = ui_text(dial, "Gear", "", box({0.5f, 0.0f}, {36.0f, 26.0f}, {0.0f, 18.0f}), 20);
  gear.color = kAccent;
  gauges.gear = &gear;
  hud.gauges = &gauges;

  for (const auto& [name, x] : {std::pair{"Indicator Arrow Left", -96.0f}, std::pair{"Indicator Arrow Right", 96.0f}}) {
    Image& arrow = ui_image(*hud.driving, name, name, box({0.5f, 0.0f}, {44.0f, 36.0f}, {x, kDialFloor + 50.0f}));
    arrow.color = {0.2f, 1.0f, 0.2f, 1.0f};
    arrow.set_enabled(false);
    hud.indicators.push_back(&arrow);
  }
}

}  // namespace

UiPlace notice_slot(glm::vec2 size) { return corner({0.5f, 1.0f}, size, {0.0f, kNoticeTop}); }

UiPlace caption_slot(float width) { return corner({0.5f, 1.0f}, {width, kCaptionHeight}, {0.0f, kCaptionTop}); }

HudParts build_hud(GameObject& canvas, LevelController& game, const std::vector<GameObject*>& buses, VehicleCamera& camera) {
  HudParts hud;
  GameObject& driving = ui_panel(canvas, "DrivingCanvas", fill(), glm::vec4(0.0f));
  hud.driving = &driving;

  // The cabin overlay the camera hook switches with the view. It draws nothing: the gauges carry
  // their own cards, and a shade under them only hid the road.
  Image& interior = ui_image(driving, "Interior", "cabin_overlay", corner({0.5f, 0.0f}, {760.0f, 96.0f}, {0.0f, 0.0f}));
  interior.color = glm::vec4(0.0f);
  interior.object().get<UiRect>()->backdrop = true;
  hud.interior = &interior.object();

  icon_button(driving, "Pause", IconKind::Pause, "Pause", corner(kTopLeft, {kIcon, kIcon}, {kMargin, kMargin}), "Pause",
              [g = &game] { g->Pause(); });
  GameObject& purse = ui_panel(driving, "Purse", corner(kTopLeft, {170.0f, 48.0f}, {kMargin + kIcon + kGap, kMargin + 8.0f}), kCard);
  ui_icon(purse, "Coin", IconKind::Coin, corner({0.0f, 0.5f}, {36.0f, 36.0f}, {6.0f, 0.0f}), {1.0f, 0.8f, 0.2f, 1.0f});
  hud.coins = &ui_text(purse, "Coins", "0", corner({1.0f, 0.5f}, {118.0f, 40.0f}, {6.0f, 0.0f}), 24);

  // Only in the debug overlay: the far-clip distance the quality setting chose.
  GameObject& debug = ui_panel(driving, "DebugInfo", corner({0.0f, 0.5f}, {230.0f, 40.0f}, {kMargin, -70.0f}), kCard, false);
  debug.add<DebugOverlay>();
  ui_text(debug, "Caption", "View distance", corner({0.0f, 0.5f}, {140.0f, 32.0f}, {8.0f, 0.0f}), 16);
  hud.memoryfar = &ui_text(debug, "memoryfar", "", corner({1.0f, 0.5f}, {70.0f, 32.0f}, {8.0f, 0.0f}), 16);

  // The guidance cards: the objective line at the top, the bay hint under it, then the one
  // slot for transient notices; each shows only while it has something to say.
  auto& guide = driving.add<Guidance>();
  guide.buses = buses;
  GameObject& objective = ui_panel(driving, "Objective Card", corner({0.5f, 1.0f}, {520.0f, 44.0f}, {0.0f, kMargin}), kCard, false);
  guide.objective = &ui_text(objective, "Objective", "", fill(), 22);
  GameObject& notice = ui_panel(driving, "Notice Card", notice_slot({560.0f, kNoticeHeight}), kCard, false);
  guide.notice_icon = &ui_icon(notice, "NoticeIcon", IconKind::Toll, corner({0.0f, 0.5f}, {34.0f, 34.0f}, {10.0f, 0.0f}));
  guide.notice = &ui_text(notice, "Notice", "", fill(), 22);
  guide.notice->object().get<UiRect>()->offset_min.x = 50.0f;
  guide.notice->object().get<UiRect>()->offset_max.x = -50.0f;
  // The rear mirror's picture, a strip at the top centre under the notices, shown while a mirror is on.
  GameObject& mirror = ui_panel(driving, "MirrorFrame", corner({0.5f, 1.0f}, {360.0f, 100.0f}, {0.0f, kMirrorTop}),
                                glm::vec4(0.0f), false);
  mirror.add<CameraFrame>();
  hud.mirror_frame = &mirror;
  hud.guidance = &guide;

  GameObject& hint = driving.add_child("Bay Hint");
  hud.bay_hint = &hint.add<BayHint>();
  GameObject& hint_card = ui_panel(hint, "Card", corner({0.5f, 1.0f}, {300.0f, 32.0f}, {0.0f, kHintTop}), kCard, false);
  Text& hint_text = ui_text(hint_card, "Text", "", fill(), 18);
  hint_text.object().get<UiRect>()->offset_min.x = 34.0f;
  hud.bay_hint->label = &hint_text;
  hud.bay_hint->arrow = &ui_icon(hint_card, "Arrow", IconKind::ArrowUp, corner({0.0f, 0.5f}, {26.0f, 26.0f}, {6.0f, 0.0f}), kAccent);
  hud.bay_hint->buses = buses;

  // The minimaps' cameras draw into this frame (the mode's scene names them in its CameraFrame).
  const glm::vec2 map{256.0f, 232.0f};
  hud.map = &ui_image(driving, "Map", "minimap_frame", corner({1.0f, 1.0f}, map, {kMargin, kMargin})).object();
  hud.map->add<CameraFrame>();
  icon_button(driving, "ChangeView", IconKind::Camera, "Camera view",
              corner({1.0f, 1.0f}, {kIcon, kIcon}, {kMargin + map.x + kGap, kMargin}), "ChangeView",
              [c = &camera] { c->next_view(); });

  // Named as the stop controller knows it; it calls the level controller's door operation.
  Button& door = ui_button(driving, "DoorOpenBtn", "Open doors", corner({1.0f, 0.5f}, {220.0f, 72.0f}, {kMargin, 10.0f}),
                           "BusDoorButton", [g = &game] { g->BusDoorButton(); }, false);
  door.object().get<UiRect>()->color = {0.12f, 0.45f, 0.2f, 0.92f};
  ui_icon(door.object(), "Icon", IconKind::Door, corner({0.0f, 0.5f}, {48.0f, 48.0f}, {10.0f, 0.0f}));
  door.object().find("Label")->get<UiRect>()->offset_min.x = 56.0f;
  hud.door_button = &door.object();

  add_dial(hud, buses);
  add_cabin(hud, game, buses);
  hud.gauges->engine_icon = hud.engine_icon;
  add_driving_controls(hud, buses);
  return hud;
}

}  // namespace cb::scenes
