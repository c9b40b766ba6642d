#include "level/running_level.h"

#include "level/gameplay.h"
#include "menu/main_menu.h"

namespace cb::running_level {

Gameplay* mode_one_controller() { return MainMenu::mode == 0 ? Gameplay::Instance : nullptr; }

void FuelPanelActive() {
  if (Gameplay* game = mode_one_controller()) game->FuelPanelActive();
}

void AddFuel500fromvedio() {
  if (Gameplay* game = mode_one_controller()) game->AddFuel500fromvedio();
}

RefillFlags refill_flags() {
  if (MainMenu::mode == 0) return Gameplay::refill_flags();
  return {};
}

}  // namespace cb::running_level
