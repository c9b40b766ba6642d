/*
 * Finds the assets folder by building an ordered list of candidates and taking the first that
 * exists as a folder. The chosen folder lives in one process-wide variable, so choose_assets_dir
 * has to run before the lookup it should affect.
 */
#include "scenes/assets_dir.h"

#include <cstdlib>
#include <system_error>

// Set by the build from the install directories (bin to share/citybus by default).
#ifndef CITYBUS_ASSETS_FROM_EXECUTABLE
#define CITYBUS_ASSETS_FROM_EXECUTABLE "../share/citybus"
#endif

namespace cb::scenes {

namespace {

std::filesystem::path& chosen_assets_dir() {
  // Built on first use, so code that runs during static initialisation can call this too.
  static std::filesystem::path dir;
  return dir;
}

std::filesystem::path running_executable() {
  std::error_code error;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
  // An empty path makes assets_dir_candidates leave out the installed folder.
  return error ? std::filesystem::path() : exe;
}

}  // namespace

std::filesystem::path installed_assets_from_executable() { return CITYBUS_ASSETS_FROM_EXECUTABLE; }

std::vector<std::filesystem::path> assets_dir_candidates(std::string_view chosen, std::string_view assets_env,
                                                         const std::filesystem::path& executable) {
  std::vector<std::filesystem::path> candidates;
  if (!chosen.empty()) candidates.emplace_back(chosen);
  if (!assets_env.empty()) candidates.emplace_back(assets_env);
  // With /usr/bin/citybus this gives /usr/bin/../share/citybus, which find_assets_dir tidies to
  // /usr/share/citybus.
  if (!executable.empty()) candidates.push_back(executable.parent_path() / installed_assets_from_executable());
  return candidates;
}

void choose_assets_dir(const std::filesystem::path& dir) { chosen_assets_dir() = dir; }

std::optional<std::filesystem::path> find_assets_dir() {
  const char* env = std::getenv("CITYBUS_ASSETS_DIR");
  const std::string chosen = chosen_assets_dir().string();
  for (const auto& candidate : assets_dir_candidates(chosen, env ? env : "", running_executable())) {
    std::error_code error;
    // The error_code form does not throw, so an unreadable candidate is passed over like a missing
    // one.
    if (std::filesystem::is_directory(candidate, error)) return candidate.lexically_normal();
  }
  return std::nullopt;
}

}  // namespace cb::scenes
