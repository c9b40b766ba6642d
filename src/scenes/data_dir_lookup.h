#pragma once
// Where the game's data files (levels, links, pages) are: $CITYBUS_ASSETS when set, else a "data"
// folder next to or above the executable's folder, else the source tree's when the build knows it.

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace cb::scenes {

/// The folders to try, in order; empty inputs are left out.
std::vector<std::filesystem::path> data_dir_candidates(std::string_view assets_env,
                                                       const std::filesystem::path& executable);

/// The first candidate that is a folder; nullopt when none is.
std::optional<std::filesystem::path> find_data_dir();

}  // namespace cb::scenes
