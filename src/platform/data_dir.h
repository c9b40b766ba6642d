#pragma once
// Where the saved data lives: the --data-dir value, else $CITYBUS_DATA_DIR, else
// $XDG_DATA_HOME/citybus, else $HOME/.local/share/citybus.

#include <filesystem>
#include <optional>
#include <string_view>

namespace cb {

/// The inputs of the choice, in order of precedence; empty means not given.
struct DataDirSources {
  std::string_view flag;           ///< --data-dir
  std::string_view env_data_dir;   ///< CITYBUS_DATA_DIR
  std::string_view xdg_data_home;  ///< XDG_DATA_HOME; ignored unless absolute, as XDG says
  std::string_view home;           ///< HOME
};

/// nullopt when no source names a directory (no HOME either).
std::optional<std::filesystem::path> resolve_data_dir(const DataDirSources& sources);

/// The same, with the three variables read from this process's environment.
std::optional<std::filesystem::path> resolve_data_dir(std::string_view flag_value);

}  // namespace cb
