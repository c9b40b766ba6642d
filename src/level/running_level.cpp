/*
 * Picks the level and stop controllers by MainMenu::mode when called and forwards shared requests
 * to them.
 */
#include "level/running_level.h"

#include "level/gameplay.h"
#include "level/mode_two.h"
#include "menu/main_menu.h"
#include "passengers/player_script.h"
#include "passengers/player_script_mode2.h"

namespace cb::running_level {

// The result follows the mode alone and may be nullptr, so the forwarding functions below test it
// and otherwise do nothing.
LevelController* controller() {
  if (MainMenu::mode == 0) return Gameplay::Instance;
  return Mode_Two::Instance;
}

StopController* stop_controller() {
  if (MainMenu::mode == 0) return PlayerScript::Instance;
  return PlayerScriptMode2::Instance;
}

void FuelPanelActive() {
  if (LevelController* game = controller()) game->FuelPanelActive();
}

void AddFuel500fromvedio() {
  if (LevelController* game = controller()) game->AddFuel500fromvedio();
}

RefillFlags refill_flags() {
  if (MainMenu::mode == 0) return Gameplay::refill_flags();
  return Mode_Two::refill_flags();
}

// Either mode's flag is enough here; unlike its neighbours, this does not look at MainMenu::mode.
bool engine_sound_on() { return Gameplay::EngineSoundOn || Mode_Two::EngineSoundOn; }

bool speed_doubled() { return (MainMenu::mode == 0 ? Gameplay::Speed_2X : Mode_Two::Speed_2X) == 1; }

}  // namespace cb::running_level
