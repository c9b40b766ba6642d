/*
 * Wires the rain-drop effect to cameras through post-process volumes. add_rain_drops() builds one
 * volume for the rain and one for the player, and RainDropOptions later writes the saved choices
 * into the second. A parameter overridden there outranks the rain's, while a cleared one lets the
 * rain's value through.
 */
#include "environment/rain_drop_options.h"

#include "environment/realistic_rain_drop.h"
#include "platform/engine.h"
#include "platform/object.h"
#include "state/saved_keys.h"

namespace cb {

void RainDropOptions::apply() {
  if (!volume) return;
  RealisticRainDrop* drops = volume->effect<RealisticRainDrop>();
  if (!drops) drops = &volume->add_effect<RealisticRainDrop>();
  KeyValueStore& store = engine().store();
  // Switched on the volume only says "off"; "on" leaves the choice to the scene's volumes.
  if (store.GetInt(keys::RainDropsOff) != 0)
    drops->enabled.set(false);
  else
    drops->enabled.clear_override();
  // Zero means no quality was saved, so the override is dropped; setting it would clamp to 1.
  if (const int quality = store.GetInt(keys::RainDropQuality); quality != 0)
    drops->rtQuality.set(quality);
  else
    drops->rtQuality.clear_override();
}

void add_rain_drops(GameObject& camera, GameObject& rain) {
  PostProcessLayer* layer = camera.get<PostProcessLayer>();
  if (!layer) layer = &camera.add<PostProcessLayer>();
  auto& weather = rain.add<PostProcessVolume>();
  weather.add_effect<RealisticRainDrop>();
  auto& player = camera.add<PostProcessVolume>();
  player.priority = 100.0f;
  // Cleared so that this volume leaves on or off to the rain's volume until apply() runs.
  player.add_effect<RealisticRainDrop>().enabled.clear_override();
  camera.add<RainDropOptions>().volume = &player;
  // On a new layer the rain's volume lands in front, where share_rain_drops() looks for it.
  layer->volumes.push_back(&weather);
  layer->volumes.push_back(&player);
}

void share_rain_drops(GameObject& camera, GameObject& other) {
  PostProcessLayer* from = camera.get<PostProcessLayer>();
  PostProcessLayer* to = other.get<PostProcessLayer>();
  if (!from || !to || from->volumes.empty()) return;
  // The first volume add_rain_drops gave the camera is its rain's.
  to->volumes.insert(to->volumes.begin(), from->volumes.front());
}

}  // namespace cb
