/*
 * Settles on one preset index as the level starts and applies it to the sky, fog and light. The
 * index comes from forced_preset when that is zero or more, else from a draw over the skyboxes
 * list. The later steps share that index, so the parallel lists must keep the same preset order.
 */
#include "environment/game_scene.h"

#include "environment/weather_change.h"
#include "environment/weather_preset.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/scene_refs.h"

#include <string>

namespace cb {

void GameScene::on_start() {
  const int count = static_cast<int>(skyboxes.size());
  if (forced_preset >= 0) {
    RamndomRange = weather::clamp_preset(forced_preset, "GameScene");
  } else {
    RamndomRange = random_source ? random_source(0, count) : engine().random_range(0, count);
    // An empty list has no valid index to hold to, so the pick then stays as drawn.
    if (count > 0 && (RamndomRange < 0 || RamndomRange >= count)) {
      // A random source that answers outside its range: hold the pick inside the list.
      const int held = RamndomRange < 0 ? 0 : count - 1;
      debug_log("GameScene: random pick " + std::to_string(RamndomRange) + " is outside 0.." +
                std::to_string(count - 1) + ", using " + std::to_string(held));
      RamndomRange = held;
    }
  }
  const int k = RamndomRange;
  weather::set_sky(engine(), skyboxes, k);
  weather::set_fog(engine(), fogColor, k);
  weather::set_light_colour(lt, ltColor, k);
  weather::set_light_place(lt, position_lt, k);
  if (k == weather::kRain) scene_refs::set_active(Rain, true);
  if (k == weather::kSnow) scene_refs::set_active(snow, true);
  // The night materials are reached through the panel, so this glow needs the panel's on_start to
  // have run first.
  if (k == weather::kNight && Weather_change::Instance)
    weather::set_glow(Weather_change::Instance->night, 0, weather::kNightMaterialCount, true);
}

}  // namespace cb
