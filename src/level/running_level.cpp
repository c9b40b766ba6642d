#include "level/running_level.h"

#include "level/gameplay.h"
#include "menu/main_menu.h"
#include "passengers/player_script.h"

namespace cb::running_level {

LevelController* controller() { return MainMenu::mode == 0 ? Gameplay::Instance : nullptr; }

StopController* stop_controller() { return MainMenu::mode == 0 ? PlayerScript::Instance : nullptr; }

void FuelPanelActive() {
  if (LevelController* game = controller()) game->FuelPanelActive();
}

void AddFuel500fromvedio() {
  if (LevelController* game = controller()) game->AddFuel500fromvedio();
}

RefillFlags refill_flags() {
  if (MainMenu::mode == 0) return Gameplay::refill_flags();
  return {};
}

bool engine_sound_on() { return Gameplay::EngineSoundOn; }

bool speed_doubled() { return MainMenu::mode == 0 && Gameplay::Speed_2X == 1; }

}  // namespace cb::running_level
