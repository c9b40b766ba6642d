#pragma once
// The level and stop controllers of the running mode, for code that both modes share (the fuel
// gauges, the toll controller's video rewards, the vehicle hooks, the autoplay driver):
// MainMenu::mode 0 is mode one (`Gameplay`, `PlayerScript`), any other mode is mode two's. This
// is the one place that chooses between them (`Mode_Two`, `PlayerScriptMode2`).

#include "level/fuel_purchase.h"

namespace cb {
class LevelController;
class StopController;
}  // namespace cb

namespace cb::running_level {

/// The running mode's level controller, or nullptr outside a level scene.
LevelController* controller();
/// The running mode's stop controller on the bus, or nullptr.
StopController* stop_controller();

/// Opens the running controller's fuel panel (the driving gauge at low fuel).
void FuelPanelActive();
/// The running controller's fuel from a rewarded video.
void AddFuel500fromvedio();
/// The running mode's refill-animation requests.
RefillFlags refill_flags();
/// The running mode's engine-sound flag has been raised.
bool engine_sound_on();
/// The running mode's speed display is doubled.
bool speed_doubled();

}  // namespace cb::running_level
