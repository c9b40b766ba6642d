/*
 * Runs the weather panel and carries out a preset change from its buttons. Each button goes
 * through apply(), which clamps the index once and uses it for every list. Unlike the level start,
 * it also switches off the rain, snow or glow that the new preset lacks.
 */
#include "environment/weather_change.h"

#include "environment/weather_preset.h"
#include "platform/engine.h"
#include "platform/object.h"
#include "platform/scene_refs.h"

namespace cb {

void Weather_change::on_start() {
  Instance = this;
  Panel_Open = 0;
}

void Weather_change::on_destroyed() {
  // A newer panel may have taken Instance over, and destroying the older one must not clear it.
  if (Instance == this) Instance = nullptr;
}

void Weather_change::Weather() {
  scene_refs::set_active(Weather_bar, Panel_Open == 0);
  Panel_Open = Panel_Open == 0 ? 1 : 0;
}

void Weather_change::apply(int preset) {
  const int k = weather::clamp_preset(preset, "Weather_change");
  // The mark is hidden on the chosen button and shown on the others.
  for (int i = 0; i < static_cast<int>(season.size()); ++i)
    scene_refs::set_active(scene_refs::first_child(season[static_cast<std::size_t>(i)]), i != k);
  weather::set_light_place(lt, position_lt, k);
  weather::set_sky(engine(), skyboxes, k);
  weather::set_fog(engine(), fogColor, k);
  switch (k) {
    case weather::kNight: weather::set_glow(night, 0, weather::kNightMaterialCount, true); break;
    // After a night, entries 0 to 20 go dark and 21 to 32 stay lit.
    case weather::kSunny: weather::set_glow(night, 0, weather::kSunnyDarkens, false); break;
    default: weather::set_glow(night, 0, weather::kNightMaterialCount, false); break;
  }
  weather::set_light_colour(lt, ltColor, k);
  scene_refs::set_active(Rain, k == weather::kRain);
  scene_refs::set_active(snow, k == weather::kSnow);
}

}  // namespace cb
