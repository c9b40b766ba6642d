/*
 * Hands the pressed preset to apply_graphics_preset, then fills the labels from the quality level
 * the engine reports, not from the button number. The same refresh runs every frame, so the labels
 * follow the level however it changes.
 */
#include "menu/graphics_page.h"

#include "menu/player_settings.h"
#include "platform/engine.h"
#include "platform/graphics_detail.h"
#include "platform/ui.h"
#include "state/saved_keys.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace cb {

namespace {

// Rounds to the nearest whole percent: 0.666 shows as 67 %.
std::string percent(float share) { return std::to_string(std::lround(share * 100.0f)) + " %"; }

std::string drops_text(int quality) {
  // A stored number other than 1, 2 or 4 reads as half size.
  switch (quality) {
    case 1: return "QUARTER SIZE";
    case 2: return "THIRD SIZE";
    case 4: return "FULL SIZE";
    default: return "HALF SIZE";
  }
}

}  // namespace

void GraphicsPage::SetPreset(int preset) {
  apply_graphics_preset(engine(), preset);
  show();
}

void GraphicsPage::show() {
  const int level = engine().quality().level;
  const GraphicsDetail& detail = graphics_detail(level);
  auto put = [](Text* t, std::string s) {
    if (t && t->text != s) t->text = std::move(s);
  };
  put(QualityValue, std::to_string(level));
  put(DistanceValue, percent(detail.draw_distance));
  // Small parts left out in the distance, in words.
  constexpr const char* kDetailWords[] = {"LOW", "MEDIUM", "HIGH", "FULL"};
  // Levels above 3 share the last word, and negative ones the first.
  put(DetailValue, kDetailWords[std::clamp(level, 0, 3)]);
  put(WeatherValue, percent(detail.falling_share));
  const int drops = engine().store().GetInt(keys::RainDropQuality);
  put(DropsValue, drops_text(drops));
}

}  // namespace cb
