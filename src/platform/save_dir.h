#pragma once
// Where the player's saved data lives (the save directory): the --save-dir value, else
// $CITYBUS_SAVE_DIR, else $XDG_DATA_HOME/citybus, else $HOME/.local/share/citybus. The game's
// own files (levels, links, pages) are the assets, found elsewhere (scenes/assets_dir.h).

#include <filesystem>
#include <optional>
#include <string_view>

namespace cb {

/// The inputs of the choice, in order of precedence; empty means not given.
struct SaveDirSources {
  std::string_view flag;           ///< --save-dir (also taken under its old name --data-dir)
  std::string_view env_save_dir;   ///< CITYBUS_SAVE_DIR, else its old name CITYBUS_DATA_DIR
  std::string_view xdg_data_home;  ///< XDG_DATA_HOME; ignored unless absolute, as XDG says
  std::string_view home;           ///< HOME
};

/// nullopt when no source names a directory (no HOME either).
std::optional<std::filesystem::path> resolve_save_dir(const SaveDirSources& sources);

/// The same, with the variables read from this process's environment.
std::optional<std::filesystem::path> resolve_save_dir(std::string_view flag_value);

}  // namespace cb
