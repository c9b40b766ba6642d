#include "level/running_level.h"

#include "level/gameplay.h"
#include "menu/main_menu.h"

namespace cb::running_level {

namespace {
bool mode_one() { return MainMenu::mode == 0; }
}  // namespace

void FuelPanelActive() {
  if (mode_one() && Gameplay::Instance) Gameplay::Instance->FuelPanelActive();
}

void AddFuel500fromvedio() {
  if (mode_one() && Gameplay::Instance) Gameplay::Instance->AddFuel500fromvedio();
}

RefillFlags refill_flags() {
  if (mode_one()) return Gameplay::refill_flags();
  return {};
}

}  // namespace cb::running_level
