#pragma once
// Runs the game: opens the saved data, sets up the engine and plays until the end or a signal.

#include "app/options.h"

#include <filesystem>

namespace cb::app {

int run_game(const Options& options, const std::filesystem::path& data_dir);

}  // namespace cb::app
