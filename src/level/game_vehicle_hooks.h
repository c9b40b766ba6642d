#pragma once
// Connects the vehicle package's hook points to the game's state: the engine sound follows only
// once the engine has been started, the kilometre display doubles while the speed factor is on,
// the cabin overlay follows the camera view, and the dashboard's neutral and stop buttons act on
// the selected bus. Every hook reads the controller of the running mode (MainMenu::mode).

namespace cb {

/// Installs the hooks; doing it again changes nothing.
void install_vehicle_hooks();

}  // namespace cb
