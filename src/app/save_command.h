#pragma once
// `citybus save export FILE | import FILE | show`: the player's way to back up, move or inspect
// saved data.

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

namespace cb {

/// Runs the save command given by `args` (the words after "save") on `save_dir`; returns the
/// process exit status: 0 done, 1 refused or failed, 2 usage error.
int run_save_command(const std::vector<std::string>& args, const std::filesystem::path& save_dir,
                     std::ostream& out, std::ostream& err);

/// The save command's help text.
const char* save_usage();

}  // namespace cb
