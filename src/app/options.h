#pragma once
// Command-line options of the citybus executable.

#include <optional>
#include <string>
#include <vector>

namespace cb::app {

struct Options {
  bool help = false;
  bool version = false;
  bool headless = false;
  bool autoplay = false;
  std::string data_dir;  ///< empty: CITYBUS_DATA_DIR, then the XDG data home
  int mode = 1;
  int level = 1;
  int bus = 0;
  bool level_given = false;
  /// "save" and what follows it, when the first argument is the save command.
  std::vector<std::string> save_args;
  bool save_command = false;
};

/// Parses argv; on a bad argument returns nullopt and writes one line to `error`.
std::optional<Options> parse_options(const std::vector<std::string>& args, std::string& error);
std::string usage();

}  // namespace cb::app
