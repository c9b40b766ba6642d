/*
 * One overload gathers the environment variables and hands them to the other, which returns the
 * first usable source.
 */
#include "platform/data_dir.h"

#include <cstdlib>

namespace cb {

namespace fs = std::filesystem;

std::optional<fs::path> resolve_data_dir(const DataDirSources& sources) {
  if (!sources.flag.empty()) return fs::path(sources.flag);
  if (!sources.env_data_dir.empty()) return fs::path(sources.env_data_dir);
  // An empty path is not absolute, so this one test passes over both an unset and a relative
  // value.
  if (fs::path xdg(sources.xdg_data_home); xdg.is_absolute()) return xdg / "citybus";
  if (!sources.home.empty()) return fs::path(sources.home) / ".local" / "share" / "citybus";
  return std::nullopt;
}

std::optional<fs::path> resolve_data_dir(std::string_view flag_value) {
  auto env = [](const char* name) {
    const char* value = std::getenv(name);
    // A string_view cannot be built from null, so an unset variable becomes empty.
    return std::string_view(value ? value : "");
  };
  return resolve_data_dir(DataDirSources{flag_value, env("CITYBUS_DATA_DIR"), env("XDG_DATA_HOME"), env("HOME")});
}

}  // namespace cb
