#pragma once
// The window settings the command line asks for, for the game's run to hand to the window.

#include "app/options.h"
#include "app/window/window.h"
#include "platform/display_settings.h"

#include <filesystem>

namespace cb::app {

/// Size, fullscreen, vsync, frame limit, screenshot and frame-time report from `options`; the key
/// bindings come from --bindings, else key_bindings.txt in `save_dir`. Autoplay keeps the inputs.
WindowOptions window_options(const Options& options, const std::filesystem::path& save_dir);

/// The window's first size and mode from the player's saved display settings (`display`, read
/// from the store), unless the command line names a size or fullscreen: then those win for this
/// run, and `display` shows them, with nothing left to apply.
void take_display_settings(const Options& options, DisplaySettings& display, WindowOptions& window);

}  // namespace cb::app
