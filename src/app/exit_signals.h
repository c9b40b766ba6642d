#pragma once
// SIGINT and SIGTERM end the main loop cleanly, so the saved data is synced before exit.

namespace cb::app {

void install_exit_signals();
bool exit_requested();

}  // namespace cb::app
