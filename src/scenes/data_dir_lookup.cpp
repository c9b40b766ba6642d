/*
 * Finds the data folder by building an ordered list of candidates and taking the first one that is
 * a directory.
 */
#include "scenes/data_dir_lookup.h"

#include <cstdlib>
#include <system_error>

namespace cb::scenes {

namespace {

std::filesystem::path running_executable() {
  std::error_code error;
  // This link is specific to Linux. Where it can't be read the path is empty, and the candidates
  // near the executable are left out.
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path() : exe;
}

}  // namespace

std::vector<std::filesystem::path> data_dir_candidates(std::string_view assets_env,
                                                       const std::filesystem::path& executable) {
  std::vector<std::filesystem::path> candidates;
  if (!assets_env.empty()) candidates.emplace_back(assets_env);
  if (!executable.empty()) {
    const std::filesystem::path folder = executable.parent_path();
    // For an executable in /opt/game/bin this is /opt/game/bin/../data, which find_data_dir tidies
    // to /opt/game/data.
    candidates.push_back(folder / ".." / "data");
    candidates.push_back(folder / ".." / ".." / "data");
  }
#ifdef CITYBUS_SOURCE_DIR
  candidates.push_back(std::filesystem::path(CITYBUS_SOURCE_DIR) / "data");
#endif
  return candidates;
}

std::optional<std::filesystem::path> find_data_dir() {
  const char* assets = std::getenv("CITYBUS_ASSETS");
  // An unset variable comes back as null and is turned into an empty string, which adds no
  // candidate. A set one that is not a folder falls through to the next.
  for (const auto& candidate : data_dir_candidates(assets ? assets : "", running_executable())) {
    std::error_code error;
    // With an error code passed in, a failed check counts as no folder instead of throwing.
    if (std::filesystem::is_directory(candidate, error)) return candidate.lexically_normal();
  }
  return std::nullopt;
}

}  // namespace cb::scenes
