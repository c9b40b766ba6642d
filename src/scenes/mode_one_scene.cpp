#include "scenes/mode_one_scene.h"

#include "level/gameplay.h"
#include "level/off_road_watch.h"
#include "menu/audio_system_set.h"
#include "menu/main_menu.h"
#include "passengers/player_script.h"
#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/object.h"
#include "platform/pause_hook.h"
#include "platform/render.h"
#include "platform/route_display.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "platform/vehicle_camera.h"
#include "platform/vehicle_controller.h"
#include "scenes/bay_hint.h"
#include "scenes/bus_prefab.h"
#include "scenes/fuel_stop_prefab.h"
#include "scenes/hud_prefab.h"
#include "scenes/level_locks_prefab.h"
#include "scenes/level_prefab.h"
#include "scenes/palette.h"
#include "scenes/panels_prefab.h"
#include "scenes/road_prefab.h"
#include "scenes/selected_bus_view.h"
#include "scenes/toll_plaza_prefab.h"
#include "scenes/traffic_prefab.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <string>

namespace cb::scenes {

namespace {

GameObject& add_audio(Scene& scene) {
  GameObject& audio = scene.create("Audio");
  auto& holder = audio.add<AudioSystemSet>();
  auto& music = audio.add_child("Music").add<SoundSource>();
  music.clip = "level_music";
  music.loop = true;
  music.play_on_enable = true;
  holder.MusicClip = &music;
  holder.SoundClip = &audio.add_child("Sound").add<SoundSource>();
  return audio;
}

// The driving camera: first child its weather effect (off until the weather switches it on).
GameObject& add_driving_camera(Scene& scene, const std::vector<GameObject*>& buses) {
  GameObject& cam = scene.create("Driving Camera");
  cam.add<Camera>();
  auto& follow = cam.add<VehicleCamera>();
  cam.add_child("Rain", false);
  auto& view = cam.add<SelectedBusView>();
  view.camera = &follow;
  view.buses = buses;
  return cam;
}

// One minimap canvas per bus: a camera looking down, following the selected bus.
GameObject& add_minimap_canvas(Scene& scene, int bus, const std::vector<GameObject*>& buses) {
  GameObject& canvas = scene.create("Map Canvas " + std::to_string(bus), false);
  canvas.set_rotation(glm::quatLookAtLH(glm::vec3(0.0f, -1.0f, 0.0f), glm::vec3(0.0f, 0.0f, 1.0f)));
  auto& cam = canvas.add<Camera>();
  cam.depth = 3;
  cam.viewport = {0.78f, 0.66f, 0.2f, 0.32f};
  canvas.add<Minimap>().targets = buses;
  return canvas;
}

template <class Pick>
std::vector<GameObject*> per_bus(const std::vector<BusParts>& buses, Pick pick) {
  std::vector<GameObject*> out;
  for (const BusParts& b : buses) out.push_back(pick(b));
  return out;
}

}  // namespace

void build_mode_one_scene(Scene& scene, const LevelLayouts& layouts) {
  Palette palette;

  // The level controller first: it places the bus before the camera and minimaps start.
  GameObject& controller = scene.create("Gameplay");
  controller.add<SoundSource>().clip = "click";
  auto& game = controller.add<Gameplay>();
  auto& door_sound = controller.add_child("Door Sound").add<SoundSource>();
  door_sound.clip = "bus_door";
  game.BusDoorsound = &door_sound;
  add_audio(scene);

  std::vector<BusParts> buses;
  for (int i = 0; i < kBusCount; ++i) buses.push_back(build_bus(scene, i, palette));
  const std::vector<GameObject*> bus_objects = per_bus(buses, [](const BusParts& b) { return b.bus; });

  GameObject& traffic = scene.create("TRAFFIC");
  const int first_count = layouts.levels.empty() ? 1 : layouts.levels.front().stop.passengers;
  std::vector<LevelParts> levels;
  for (const LevelLayout& level : layouts.levels)
    levels.push_back(build_level(scene, level, bus_objects, traffic, std::max(level.stop.passengers, first_count), palette));
  for (std::size_t i = 0; i < levels.size(); ++i) {
    add_toll_plazas(*levels[i].root, layouts.levels[i], palette);
    add_fuel_stops(*levels[i].root, layouts.levels[i], palette);
  }

  GameObject& camera = add_driving_camera(scene, bus_objects);
  std::vector<GameObject*> map_canvases;
  for (int i = 0; i < kBusCount; ++i) map_canvases.push_back(&add_minimap_canvas(scene, i, bus_objects));

  GameObject& canvas = scene.create("Canvas");
  canvas.add<UiRect>();
  const HudParts hud = build_hud(canvas, game, bus_objects, *camera.get<VehicleCamera>());
  const PanelParts panels = build_panels(canvas, game);
  const FuelScreens fuel = build_fuel_screens(canvas, *hud.driving, game);  // sets Fuelpanel, nocoins
  const TollScreens tolls = build_toll_screens(canvas, game);

  // --- the level controller ---
  for (const LevelParts& l : levels) {
    game.Level.push_back(l.root);
    game.position.push_back(l.start);
  }
  game.Bus = bus_objects;
  game.Map_canves = map_canvases;
  game.DrivingCamera = camera.get<Camera>();
  game.memoryfar = hud.memoryfar;
  game.TRAFFIC = &traffic;
  game.Coins = hud.coins;
  game.CompletePanel = panels.complete;
  if (panels.complete) add_level_locks(*panels.complete);  // completing a level opens the next
  game.PausePanel = panels.pause;
  game.FailPanel = panels.fail;
  game.DrivingCanvas = hud.driving;
  game.LoadingADPanel = panels.loading;
  game.interior = hud.interior;
  game.Ac = per_bus(buses, [](const BusParts& b) { return b.ac; });
  game.Wiper_on = per_bus(buses, [](const BusParts& b) { return b.wipers_on; });
  game.Wiper_off = per_bus(buses, [](const BusParts& b) { return b.wipers_off; });
  game.Wiper_off1 = per_bus(buses, [](const BusParts& b) { return b.wipers_off1; });
  game.Rear_cam = per_bus(buses, [](const BusParts& b) { return b.rear_cam; });
  game.StandingConductor = per_bus(buses, [](const BusParts& b) { return b.conductor.standing; });
  game.Conductor = per_bus(buses, [](const BusParts& b) { return b.conductor.group; });
  game.SitCharacter = per_bus(buses, [](const BusParts& b) { return b.seated; });
  game.SPEED_BOOST = hud.speed_panel;
  game.IndicatorLights = hud.indicators;
  // The pause key and a pad's start button pause as the on-screen button does: only while driving.
  controller.add<PauseHook>().pause = [g = &game] {
    if (!g->DrivingCanvas || !g->DrivingCanvas->active_in_hierarchy()) return false;
    g->Pause();
    return true;
  };

  // --- the stop controller on every bus ---
  const int chosen = std::clamp(MainMenu::LevelNumber, 1, static_cast<int>(std::max<std::size_t>(levels.size(), 1))) - 1;
  for (const BusParts& b : buses) {
    PlayerScript& stop = *b.stop;
    stop.game = &game;
    for (std::size_t i = 0; i < levels.size(); ++i) {
      stop.lvlCount.push_back(layouts.levels[i].stop.passengers);
      stop.MapRoad.push_back(levels[i].route);
      stop.Park.push_back(levels[i].stop.park);
      stop.DropChar.push_back(PlayerScript::CharSettingother{levels[i].finish.leaving});
    }
    stop.PickupFirst = panels.pickup_first;
    stop.DoorOpenBtn = hud.door_button;
    stop.ControlerButtons = hud.controls;
    stop.Map = hud.map;
    stop.myCamera = &camera;
    if (!levels.empty()) {
      stop.charpick = levels[static_cast<std::size_t>(chosen)].stop.passengers;
      stop.dropstopcube = levels[static_cast<std::size_t>(chosen)].finish.drop_zone;
    }
    b.vehicle->speed_label = hud.speed;
    add_toll_controller(*b.bus, tolls, fuel.button);
  }

  // The off-road countdown runs while the bus is off every road of its level.
  auto& watch = controller.add_child("Off Road Watch").add<OffRoadWatch>();
  watch.Bus = bus_objects;
  watch.timer = panels.off_road;
  watch.holdWhile = {panels.pause, panels.complete, panels.fail, panels.off_road_failed, fuel.panel, tolls.panel};
  for (const LevelLayout& level : layouts.levels) {
    std::vector<OffRoadWatch::Strip> strips = road_strips(level);
    for (const OffRoadWatch::Strip& s : traffic_streets(level)) strips.push_back(s);
    watch.roads.push_back(std::move(strips));
  }

  for (const LevelParts& l : levels) {
    hud.bay_hint->park.push_back(l.stop.park);
    hud.bay_hint->front.push_back(l.stop.front);
    hud.bay_hint->rear.push_back(l.stop.rear);
  }
}

void register_mode_one_scene(Engine& engine, std::shared_ptr<const LevelLayouts> layouts) {
  engine.register_scene(kModeOneScene, kModeOneSceneName,
                        [layouts = std::move(layouts)](Scene& scene) { build_mode_one_scene(scene, *layouts); });
}

}  // namespace cb::scenes
