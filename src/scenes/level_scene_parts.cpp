/*
 * Builds the objects that surround the levels in a scene and fills the controllers' fields with
 * pointers to them. Buses, levels, HUD and panels must exist before the wiring functions run,
 * since those take finished parts and link them. Two orders tie the lists together: per-bus lists
 * follow the bus index and per-level lists follow the level order. Several lists are appended to
 * without being cleared, so a controller should be wired once.
 */
#include "scenes/level_scene_parts.h"

#include "environment/rain_drop_options.h"
#include "level/fuelbar.h"
#include "level/level_controller.h"
#include "level/off_road_watch.h"
#include "menu/audio_system_set.h"
#include "passengers/stop_controller.h"
#include "platform/audio.h"
#include "platform/object.h"
#include "platform/pause_hook.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "platform/vehicle_camera.h"
#include "platform/vehicle_controller.h"
#include "scenes/bay_hint.h"
#include "scenes/bump_shake.h"
#include "scenes/fuel_stop_prefab.h"
#include "scenes/hud_gauges.h"
#include "scenes/level_layout.h"
#include "scenes/road_prefab.h"
#include "scenes/traffic_prefab.h"
#include "scenes/selected_bus_view.h"
#include "scenes/toll_plaza_prefab.h"

#include <algorithm>
#include <string_view>

namespace cb::scenes {

GameObject& add_controller_object(Scene& scene, const char* name) {
  GameObject& controller = scene.create(name);
  controller.add<SoundSource>().clip = "click";
  return controller;
}

// The door sound sits on a child object, which leaves the controller's own source to the click.
// The pointer refers to that child's component and is not the caller's to delete.
SoundSource* add_door_sound(GameObject& controller) {
  auto& door_sound = controller.add_child("Door Sound").add<SoundSource>();
  door_sound.clip = "bus_door";
  return &door_sound;
}

// Bus i lands at index i; lists made with per_bus keep this order.
std::vector<BusParts> build_buses(Scene& scene, Palette& palette, LayoutMode mode) {
  std::vector<BusParts> buses;
  for (int i = 0; i < kBusCount; ++i) buses.push_back(build_bus(scene, i, palette, mode));
  return buses;
}

// With 5 levels, number 7 gives index 4 and number 0 gives index 0. A count of zero also gives 0,
// so callers must check for an empty list before indexing.
int chosen_index(int number, std::size_t count) {
  return std::clamp(number, 1, static_cast<int>(std::max<std::size_t>(count, 1))) - 1;
}

// The music starts by itself when enabled and loops, whereas the sound source is left without a
// clip here.
GameObject& add_level_audio(Scene& scene) {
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

GameObject& add_driving_camera(Scene& scene, const std::vector<GameObject*>& buses, const char* weather) {
  GameObject& cam = scene.create("Driving Camera");
  cam.add<Camera>();
  auto& follow = cam.add<VehicleCamera>();
  cam.add<BumpShake>().camera = &follow;
  // Created before other parts are added to the camera, because the effect has to be its first
  // child.
  GameObject& effect = cam.add_child(weather, false);
  // Rain also runs drops down the screen while it is on.
  if (std::string_view(weather) == "Rain") add_rain_drops(cam, effect);
  auto& view = cam.add<SelectedBusView>();
  view.camera = &follow;
  view.buses = buses;
  return cam;
}

// Returns false when the driving screen is unset or hidden, and true once it has paused. The
// lambda outlives this call, so it captures a pointer to the controller, whose own object carries
// the hook.
void add_pause_hook(LevelController& game) {
  game.object().add<PauseHook>().pause = [g = &game] {
    if (!g->DrivingCanvas || !g->DrivingCanvas->active_in_hierarchy()) return false;
    g->Pause();
    return true;
  };
}

// The bus lists share one index, so entry 2 of `Bus`, `Ac` and `Conductor` belong to the same bus.
// Start markers are indexed by level instead.
void wire_level_controller(LevelController& game, const std::vector<LevelParts>& levels,
                           const std::vector<BusParts>& buses, const HudParts& hud, const PanelParts& panels) {
  for (const LevelParts& l : levels) game.position.push_back(l.start);
  game.Bus = per_bus(buses, [](const BusParts& b) { return b.bus; });
  game.Coins = hud.coins;
  game.CompletePanel = panels.complete;
  game.PausePanel = panels.pause;
  game.FailPanel = panels.fail;
  game.DrivingCanvas = hud.driving;
  game.LoadingADPanel = panels.loading;
  game.Ac = per_bus(buses, [](const BusParts& b) { return b.ac; });
  game.Wiper_on = per_bus(buses, [](const BusParts& b) { return b.wipers_on; });
  game.Wiper_off = per_bus(buses, [](const BusParts& b) { return b.wipers_off; });
  game.Wiper_off1 = per_bus(buses, [](const BusParts& b) { return b.wipers_off1; });
  game.StandingConductor = per_bus(buses, [](const BusParts& b) { return b.conductor.standing; });
  game.Conductor = per_bus(buses, [](const BusParts& b) { return b.conductor.group; });
  game.SitCharacter = per_bus(buses, [](const BusParts& b) { return b.seated; });
  game.SPEED_BOOST = hud.speed_panel;
}

// `chosen` must be a valid index into `levels`, as chosen_index gives. It is ignored when there
// are no levels.
void wire_stop_controller(StopController& stop, LevelController& game, const LevelLayouts& layouts,
                          const std::vector<LevelParts>& levels, const HudParts& hud, GameObject& camera, int chosen) {
  stop.game = &game;
  // Passenger counts are read from the layouts and leaving counts from the built levels, so both
  // lists must have the same order and `layouts` at least as many entries.
  for (std::size_t i = 0; i < levels.size(); ++i) {
    stop.lvlCount.push_back(layouts.levels[i].stop.passengers);
    stop.DropChar.push_back(StopController::CharSettingother{levels[i].finish.leaving});
  }
  stop.DoorOpenBtn = hud.door_button;
  stop.ControlerButtons = hud.controls;
  stop.myCamera = &camera;
  if (!levels.empty()) {
    stop.charpick = levels[static_cast<std::size_t>(chosen)].stop.passengers;
    stop.dropstopcube = levels[static_cast<std::size_t>(chosen)].finish.drop_zone;
  }
}

// Needs a bus whose `vehicle` and `bus` are both set, as they are dereferenced unchecked.
void wire_bus(const BusParts& bus, const HudParts& hud, const TollScreens& tolls, const FuelScreens& fuel) {
  bus.vehicle->speed_label = hud.speed;
  add_toll_controller(*bus.bus, tolls, fuel.button);
}

void add_off_road_watch(LevelController& game, const std::vector<GameObject*>& buses, const LevelLayouts& layouts,
                        const PanelParts& panels, const FuelScreens& fuel, const TollScreens& tolls) {
  auto& watch = game.object().add_child("Off Road Watch").add<OffRoadWatch>();
  watch.Bus = buses;
  watch.timer = panels.off_road;
  watch.holdWhile = {panels.pause, panels.complete, panels.fail, panels.off_road_failed, fuel.panel, tolls.panel};
  // One entry of `roads` per level, in layout order. A level's own road and its traffic's streets
  // are merged into that entry, so a bus on either counts as on the road.
  for (const LevelLayout& level : layouts.levels) {
    std::vector<OffRoadWatch::Strip> strips = road_strips(level);
    for (const OffRoadWatch::Strip& s : traffic_streets(level)) strips.push_back(s);
    watch.roads.push_back(std::move(strips));
  }
}

// Does nothing if the screens have no fuel gauge or the HUD has no gauges. The image comes from
// the gauge's own object, so the tank and the picture it colours belong together.
void wire_fuel_gauge(const HudParts& hud, const FuelScreens& fuel) {
  if (!fuel.gauge || !hud.gauges) return;
  hud.gauges->fuel = fuel.gauge->object().get<Image>();
  hud.gauges->tank = fuel.gauge;
}

void wire_bay_hint(const HudParts& hud, const std::vector<LevelParts>& levels) {
  // Bays are appended in level order, which keeps the index of a bay equal to that of its level.
  for (const LevelParts& l : levels) {
    hud.bay_hint->park.push_back(l.stop.park);
  }
}

}  // namespace cb::scenes
