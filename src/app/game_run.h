#pragma once
// Runs the game: opens the saved data, sets up the engine and plays until the end or a signal.

#include "app/options.h"
#include "app/window/window.h"

#include <filesystem>

namespace cb::app {

/// `window` opens the desktop window (the executable passes run_window); without a display, or
/// with --headless or a script, the game runs headless.
int run_game(const Options& options, const std::filesystem::path& save_dir, const WindowRunner& window);

}  // namespace cb::app
