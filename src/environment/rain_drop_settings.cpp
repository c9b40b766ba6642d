/*
 * Keeps the saved rain-drop choices and the row's looks in step. Toggle() and SetQuality() write
 * to the store first, then show() reads it back and repaints. No copy of the choice is held here.
 */
#include "environment/rain_drop_settings.h"

#include "environment/realistic_rain_drop.h"
#include "platform/engine.h"
#include "platform/ui.h"
#include "platform/ui_looks.h"
#include "state/saved_keys.h"

namespace cb {

bool RainDropSettings::drops_on() const { return engine().store().GetInt(keys::RainDropsOff) == 0; }

int RainDropSettings::quality() const {
  // Through the effect's own parameter: a saved value out of range shows clamped.
  RealisticRainDrop drops;
  if (const int q = engine().store().GetInt(keys::RainDropQuality); q != 0) drops.rtQuality.set(q);
  return drops.rtQuality.value();
}

std::string RainDropSettings::toggle_text(bool on) { return on ? "RAIN DROPS: ON" : "RAIN DROPS: OFF"; }

void RainDropSettings::Toggle() {
  // The key holds the opposite sense: drops that are on now save 1, meaning off.
  engine().store().SetInt(keys::RainDropsOff, drops_on() ? 1 : 0);
  show();
}

void RainDropSettings::SetQuality(int q) {
  RealisticRainDrop drops;
  // A throwaway effect does the clamping, so a q of 9 is saved as 4.
  drops.rtQuality.set(q);
  engine().store().SetInt(keys::RainDropQuality, drops.rtQuality.value());
  show();
}

void RainDropSettings::show() {
  if (ToggleLabel) ToggleLabel->text = toggle_text(drops_on());
  const int q = quality();
  // Entry 0 stands for quality 1, so quality 3 fills entry 2.
  for (std::size_t i = 0; i < QualityLooks.size(); ++i)
    if (QualityLooks[i]) QualityLooks[i]->kind = static_cast<int>(i) + 1 == q ? LookKind::Accent : LookKind::Outline;
}

}  // namespace cb
