#pragma once
// Screenshots: the frame just drawn read back from OpenGL, and PNG files written and read with
// stb (reading is for the checks of the end-to-end test).

#include "app/window/pixels.h"

#include <filesystem>
#include <optional>
#include <string>

namespace cb::app {

/// The back buffer of the current context, `width` x `height`, top row first.
Pixels read_back_buffer(int width, int height);
/// Writes `pixels` as a PNG; false with a reason on failure.
bool write_png(const std::filesystem::path& file, const Pixels& pixels, std::string& error);
/// Reads a PNG as RGBA, or nothing when the file is missing or not a PNG.
std::optional<Pixels> read_png(const std::filesystem::path& file);

}  // namespace cb::app
