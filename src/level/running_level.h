#pragma once
// The level controller of the running mode, for code that both modes share (the fuel gauges and
// the toll controller's video rewards): MainMenu::mode 0 is the mode-one controller `Gameplay`,
// any other mode is mode two's. This is the one place that chooses between them; mode two's
// controller joins the functions below when it exists, and until then they do nothing in mode two.

#include "level/fuel_purchase.h"

namespace cb {
class Gameplay;
}

namespace cb::running_level {

/// The mode-one controller while a mode-one level runs, else nullptr.
Gameplay* mode_one_controller();

/// Opens the running controller's fuel panel (the driving gauge at low fuel).
void FuelPanelActive();
/// The running controller's fuel from a rewarded video.
void AddFuel500fromvedio();
/// The running controller's refill-animation requests; all null when the mode has none.
RefillFlags refill_flags();

}  // namespace cb::running_level
