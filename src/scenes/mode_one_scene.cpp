/*
 * Assembles the mode-one driving scene in two stages: objects are built first, then joined by
 * handing pointers from one to another. The level controller is made before the buses, levels,
 * cameras and HUD, and receives them once they exist. The stop controllers on the buses are wired
 * after that, since they need the levels and panels too. Bus lists and level lists each keep one
 * order throughout, so a single index picks matching entries across them.
 */
#include "scenes/mode_one_scene.h"

#include "environment/rain_drop_options.h"
#include "garage/bus_upgrades.h"
#include "level/gameplay.h"
#include "level/off_road_watch.h"
#include "menu/audio_system_set.h"
#include "menu/main_menu.h"
#include "passengers/player_script.h"
#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/object.h"
#include "platform/render.h"
#include "platform/route_display.h"
#include "platform/scene.h"
#include "platform/scene_refs.h"
#include "platform/ui.h"
#include "platform/vehicle_camera.h"
#include "platform/vehicle_controller.h"
#include "level/fuelbar.h"
#include "scenes/bay_hint.h"
#include "scenes/bus_prefab.h"
#include "scenes/fuel_stop_prefab.h"
#include "scenes/guidance.h"
#include "scenes/hud_gauges.h"
#include "scenes/route_notices.h"
#include "scenes/hud_gauges.h"
#include "scenes/hud_prefab.h"
#include "scenes/level_scene_parts.h"
#include "scenes/level_locks_prefab.h"
#include "scenes/level_prefab.h"
#include "scenes/palette.h"
#include "scenes/panels_prefab.h"
#include "scenes/road_prefab.h"
#include "scenes/roadside_life.h"
#include "scenes/score_prefab.h"
#include "scenes/selected_bus_view.h"
#include "scenes/toll_plaza_prefab.h"
#include "scenes/traffic_prefab.h"
#include "scenes/weather_prefab.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <string>

namespace cb::scenes {

namespace {

// One minimap canvas per bus: a camera looking down, following the selected bus.
GameObject& add_minimap_canvas(Scene& scene, int bus, const std::vector<GameObject*>& buses) {
  GameObject& canvas = scene.create("Map Canvas " + std::to_string(bus), false);
  // Looks straight down. The up vector has to be the z axis, since the usual y axis would be
  // parallel to the view; it also puts +z at the top of the map.
  canvas.set_rotation(glm::quatLookAtLH(glm::vec3(0.0f, -1.0f, 0.0f), glm::vec3(0.0f, 0.0f, 1.0f)));
  auto& cam = canvas.add<Camera>();
  cam.depth = 3;
  cam.viewport = {0.78f, 0.64f, 0.2f, 0.326f};  // until the window fits it to the HUD's "Map" frame
  canvas.add<Minimap>().targets = buses;
  return canvas;
}

std::vector<BusUpgrades*> per_bus_upgrades(const std::vector<BusParts>& buses) {
  std::vector<BusUpgrades*> out;
  // Nothing is filtered out, so the index stays the bus number even where the pointer is null.
  for (const BusParts& b : buses) out.push_back(b.upgrades);
  return out;
}

// The speed-boost button also fires the chosen bus's nitro, when it has any.
void add_nitro_to_speed_boost(GameObject& canvas, Gameplay& game, std::vector<BusUpgrades*> upgrades) {
  GameObject* button = canvas.find("Speed2X");
  Button* b = button ? button->get<Button>() : nullptr;
  if (!b) return;
  // The handler calls Speed2X itself before trying the nitro, so the boost works for every bus.
  // The bus is looked up by carNumber at the press, and a null entry simply adds nothing.
  b->bind("Speed2X", [g = &game, upgrades = std::move(upgrades)] {
    g->Speed2X();
    if (BusUpgrades* u = scene_refs::entry(upgrades, MainMenu::carNumber)) u->Nitro();
  });
}

}  // namespace

// The player's choice is not a parameter: it is read from MainMenu's static LevelNumber and
// carNumber.
void build_mode_one_scene(Scene& scene, const LevelLayouts& layouts) {
  Palette palette;

  // The level controller first: it places the bus before the camera and minimaps start.
  auto& game = add_level_controller<Gameplay>(scene, "Gameplay");
  add_level_audio(scene);

  const std::vector<BusParts> buses = build_buses(scene, palette, LayoutMode::One);
  const std::vector<GameObject*> bus_objects = per_bus(buses, [](const BusParts& b) { return b.bus; });

  GameObject& traffic = scene.create("TRAFFIC");
  // No level is built with a smaller count than the first: if level one has 4 passengers, a level
  // with 3 is given 4 and one with 6 keeps 6. Without any layouts the count falls back to 1.
  const int first_count = layouts.levels.empty() ? 1 : layouts.levels.front().stop.passengers;
  std::vector<LevelParts> levels;
  for (const LevelLayout& level : layouts.levels)
    levels.push_back(build_level(scene, level, bus_objects, traffic, std::max(level.stop.passengers, first_count), palette));
  // levels[i] was built from layouts.levels[i], so one index pairs a level's root with its own
  // layout.
  for (std::size_t i = 0; i < levels.size(); ++i) {
    add_toll_plazas(*levels[i].root, layouts.levels[i], palette);
    add_fuel_stops(*levels[i].root, layouts.levels[i], palette);
  }

  GameObject& camera = add_driving_camera(scene, bus_objects, "Rain");
  for (const BusParts& b : buses)
    if (b.pickcam) share_rain_drops(camera, *b.pickcam);
  std::vector<GameObject*> map_canvases;
  for (int i = 0; i < kBusCount; ++i) map_canvases.push_back(&add_minimap_canvas(scene, i, bus_objects));

  GameObject& canvas = scene.create("Canvas");
  canvas.add<UiRect>();
  const HudParts hud = build_hud(canvas, game, bus_objects, *camera.get<VehicleCamera>());
  const FuelScreens fuel = build_fuel_screens(canvas, *hud.driving, game);  // sets Fuelpanel, nocoins
  const TollScreens tolls = build_toll_screens(canvas, game);
  // Last, so pause, completion and failure cover the toll and fuel panels when they come up.
  const PanelParts panels = build_panels(canvas, game);
  wire_fuel_gauge(hud, fuel);
  // The HUD's map frame gets the cameras of all the map canvases, so the fit holds for whichever
  // bus is chosen.
  for (GameObject* map : map_canvases) hud.map->get<CameraFrame>()->cameras.push_back(map->get<Camera>());
  hud.gauges->mirror_frame = hud.mirror_frame;
  for (const BusParts& b : buses) {
    // A missing rear camera is pushed as null to keep the mirrors in bus order. The frame's camera
    // list needs no such order and leaves it out.
    hud.gauges->mirrors.push_back(b.rear_cam);
    if (b.rear_cam) hud.mirror_frame->get<CameraFrame>()->cameras.push_back(b.rear_cam->get<Camera>());
  }
  hud.guidance->toll_panel = tolls.panel;
  hud.guidance->engine_on = &Gameplay::EngineSoundOn;
  hud.gauges->engine_on = &Gameplay::EngineSoundOn;
  for (const LevelLayout& l : layouts.levels) hud.guidance->plans.push_back(route_plan(l));
  // The address is handed over, not the value, so guidance sees the level number as it stands when
  // it looks.
  hud.guidance->level = &MainMenu::LevelNumber;
  hud.guidance->stop = PlayerScript::stop_handshake();

  // --- the level controller ---
  wire_level_controller(game, levels, buses, hud, panels);
  for (const LevelParts& l : levels) game.Level.push_back(l.root);
  game.Map_canves = map_canvases;
  game.DrivingCamera = camera.get<Camera>();
  game.memoryfar = hud.memoryfar;
  game.TRAFFIC = &traffic;
  if (panels.complete) add_level_locks(*panels.complete);  // completing a level opens the next
  game.interior = hud.interior;
  game.Rear_cam = per_bus(buses, [](const BusParts& b) { return b.rear_cam; });
  game.IndicatorLights = hud.indicators;
  add_pause_hook(game);
  add_nitro_to_speed_boost(canvas, game, per_bus_upgrades(buses));
  add_level_weather(scene, hud, camera, layouts, palette);

  // --- the stop controller on every bus ---
  const int chosen = chosen_index(MainMenu::LevelNumber, levels.size());
  for (const BusParts& b : buses) {
    // Dereferenced without a test, so a bus built for LayoutMode::One must carry this component.
    PlayerScript& stop = *b.stop_one;
    wire_stop_controller(stop, game, layouts, levels, hud, camera, chosen);
    // Pushed in level order, so MapRoad and Park hold the same level at the same index.
    for (const LevelParts& l : levels) {
      stop.MapRoad.push_back(l.route);
      stop.Park.push_back(l.stop.park);
    }
    stop.PickupFirst = panels.pickup_first;
    stop.Map = hud.map;
    wire_bus(b, hud, tolls, fuel);
  }

  add_bus_marker(scene, bus_objects);  // the minimap's arrow for the bus
  add_light_pools(scene, palette);
  add_off_road_watch(game, bus_objects, layouts, panels, fuel, tolls);
  add_drive_score(game, buses, layouts, panels, fuel);
  wire_bay_hint(hud, levels);
  for (const LevelParts& l : levels) {
    // The minimap marks the stop until the bus has arrived, and the finish until it is reached.
    if (l.stop.park) l.stop.park->add<MapMarker>().color = {0.2f, 0.8f, 0.3f, 1.0f};
    if (l.finish.line) l.finish.line->add<MapMarker>().color = {0.9f, 0.25f, 0.2f, 1.0f};
    // Pushed even when null, unlike the marker above, so this list keeps step with `plans`, one
    // entry for each level.
    hud.guidance->park.push_back(l.stop.park);
  }
}

void register_mode_one_scene(Engine& engine, std::shared_ptr<const LevelLayouts> layouts) {
  // The callback shares ownership of the layouts, so they outlast the caller and each load reads
  // the same set. The pointer must not be null, as it is dereferenced when the scene is built.
  engine.register_scene(kModeOneScene, kModeOneSceneName,
                        [layouts = std::move(layouts)](Scene& scene) { build_mode_one_scene(scene, *layouts); });
}

}  // namespace cb::scenes
