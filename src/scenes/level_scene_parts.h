#pragma once
// What both level scenes build alike: the level's music holder, the driving camera (its first
// child the weather effect), the per-bus lists, and the wiring of the shared level-controller and
// stop-controller fields from the buses, HUD and screens.

#include "scenes/bus_prefab.h"
#include "scenes/hud_prefab.h"
#include "scenes/level_prefab.h"
#include "scenes/panels_prefab.h"
#include "platform/object.h"

#include <vector>

namespace cb {
class GameObject;
class LevelController;
class Scene;
class SoundSource;
class StopController;
}  // namespace cb

namespace cb::scenes {

struct FuelScreens;
struct LevelLayouts;
class Palette;
struct TollScreens;

/// The level controller's object `name`: its button click, then the controller, then its door
/// sound. Made first in its scene, so it places the bus before the cameras start.
GameObject& add_controller_object(Scene& scene, const char* name);
SoundSource* add_door_sound(GameObject& controller);
template <class Controller>
Controller& add_level_controller(Scene& scene, const char* name) {
  GameObject& o = add_controller_object(scene, name);
  auto& game = o.template add<Controller>();
  game.BusDoorsound = add_door_sound(o);
  return game;
}

/// The four buses of `mode`, inactive.
std::vector<BusParts> build_buses(Scene& scene, Palette& palette, LayoutMode mode);

/// The index of the chosen level (`number`, 1-based) inside `count` levels.
int chosen_index(int number, std::size_t count);

/// "Audio": the level music (on while the scene runs) and the sound holder.
GameObject& add_level_audio(Scene& scene);

/// "Driving Camera" following the selected bus; its first child, `weather` (inactive), is the
/// weather effect the stop controller copies to the pick-up camera.
GameObject& add_driving_camera(Scene& scene, const std::vector<GameObject*>& buses, const char* weather);

template <class Pick>
std::vector<GameObject*> per_bus(const std::vector<BusParts>& buses, Pick pick) {
  std::vector<GameObject*> out;
  for (const BusParts& b : buses) out.push_back(pick(b));
  return out;
}

/// The pause key and a pad's start button pause as the on-screen button does: only while driving.
void add_pause_hook(LevelController& game);

/// The controller's shared fields: start markers, buses, coins, screens and cabin lists.
void wire_level_controller(LevelController& game, const std::vector<LevelParts>& levels,
                           const std::vector<BusParts>& buses, const HudParts& hud, const PanelParts& panels);

/// A bus's stop controller's shared fields. The waiting passengers and the drop-off zone are the
/// chosen level's (`chosen`, 0-based): one group per controller.
void wire_stop_controller(StopController& stop, LevelController& game, const LevelLayouts& layouts,
                          const std::vector<LevelParts>& levels, const HudParts& hud, GameObject& camera, int chosen);

/// Per bus: the HUD's speed label and the toll controller (with the HUD's fuel button).
void wire_bus(const BusParts& bus, const HudParts& hud, const TollScreens& tolls, const FuelScreens& fuel);

/// The off-road countdown: it runs while the bus is off every road of its level (and its traffic's
/// streets), and holds while a screen covers the driving.
void add_off_road_watch(LevelController& game, const std::vector<GameObject*>& buses, const LevelLayouts& layouts,
                        const PanelParts& panels, const FuelScreens& fuel, const TollScreens& tolls);

/// The HUD's fuel gauge coloured by the tank as it stands.
void wire_fuel_gauge(const HudParts& hud, const FuelScreens& fuel);

/// The HUD's bay hint over every level's bay.
void wire_bay_hint(const HudParts& hud, const std::vector<LevelParts>& levels);

}  // namespace cb::scenes
