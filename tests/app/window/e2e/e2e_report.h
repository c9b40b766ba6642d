#pragma once
// What the smaller window end-to-end drivers share: one line per check, a count of the failed
// ones for the exit status, and paths quoted for the shell command that starts the game.

#include <filesystem>
#include <iostream>
#include <string>

namespace cb::e2e {

inline int failed = 0;

inline void check(bool ok, const std::string& what) {
  std::cout << (ok ? "  ok   " : "  FAIL ") << what << "\n";
  if (!ok) ++failed;
}

inline std::string quoted(const std::filesystem::path& p) { return "'" + p.string() + "'"; }

}  // namespace cb::e2e
