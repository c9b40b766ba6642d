#pragma once
// Where the game's assets (levels, links, pages, advert settings) are: the folder --assets-dir
// chose, else $CITYBUS_ASSETS_DIR, else the installed folder beside the executable
// (<prefix>/bin/citybus finds <prefix>/share/citybus). The build tree holds a link at that place
// to the source's data/ folder, so a built game runs in place. The player's saved data is
// elsewhere (platform/save_dir.h).

#include "platform/process_state.h"

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace cb::scenes {

/// The folders to try, in order; empty inputs are left out.
std::vector<std::filesystem::path> assets_dir_candidates(std::string_view chosen, std::string_view assets_env,
                                                         const std::filesystem::path& executable);

/// The first candidate that is a folder; nullopt when none is.
std::optional<std::filesystem::path> find_assets_dir();

/// The folder --assets-dir names, tried before everything else; empty forgets it.
void choose_assets_dir(const std::filesystem::path& dir);

/// Where the installed executable looks for its assets, relative to its own folder.
std::filesystem::path installed_assets_from_executable();

CITYBUS_PROCESS_RESET(AssetsDirChoice, [] { choose_assets_dir({}); });

}  // namespace cb::scenes
