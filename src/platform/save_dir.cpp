/*
 * Picks the save directory from the first source that qualifies. One overload gathers the
 * environment and hands it to the other, which decides from its arguments alone.
 */
#include "platform/save_dir.h"

#include <cstdlib>

namespace cb {

namespace fs = std::filesystem;

std::optional<fs::path> resolve_save_dir(const SaveDirSources& sources) {
  if (!sources.flag.empty()) return fs::path(sources.flag);
  if (!sources.env_save_dir.empty()) return fs::path(sources.env_save_dir);
  // An empty or relative value is not absolute, so the choice falls through to HOME.
  if (fs::path xdg(sources.xdg_data_home); xdg.is_absolute()) return xdg / "citybus";
  if (!sources.home.empty()) return fs::path(sources.home) / ".local" / "share" / "citybus";
  return std::nullopt;
}

std::optional<fs::path> resolve_save_dir(std::string_view flag_value) {
  auto env = [](const char* name) {
    const char* value = std::getenv(name);
    // A string_view must not be built from a null pointer, so an unset variable counts as empty.
    return std::string_view(value ? value : "");
  };
  std::string_view save_dir = env("CITYBUS_SAVE_DIR");
  if (save_dir.empty()) save_dir = env("CITYBUS_DATA_DIR");
  return resolve_save_dir(SaveDirSources{flag_value, save_dir, env("XDG_DATA_HOME"), env("HOME")});
}

}  // namespace cb
