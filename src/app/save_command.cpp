/*
 * Picks one of three transfer functions by the first word and the exact word count, and returns
 * that function's status. Any other combination, too many words included, prints the usage on err
 * and returns 2.
 */
#include "app/save_command.h"

#include "state/save_transfer.h"

#include <ostream>

namespace cb {

namespace {

constexpr const char* kUsage =
    "usage: citybus save export FILE   write every saved key with its type to FILE (JSON)\n"
    "       citybus save import FILE   replace the saved data with FILE, after checking all of it\n"
    "       citybus save show          list the saved keys\n"
    "FILE - is standard output (export) or standard input (import); write -- before a file name\n"
    "that starts with a dash. --save-dir DIR may come before or after the command.\n";

}  // namespace

int run_save_command(const std::vector<std::string>& args, const std::filesystem::path& save_dir,
                     std::ostream& out, std::ostream& err) {
  if (args.size() == 2 && args[0] == "export") return export_saved_data(save_dir, args[1], out, err);
  // Import reads through a path, so "-" becomes the device path of standard input; export above
  // passes "-" on unchanged.
  if (args.size() == 2 && args[0] == "import")
    return import_saved_data(save_dir, args[1] == "-" ? std::filesystem::path("/dev/stdin") : std::filesystem::path(args[1]),
                             out, err);
  if (args.size() == 1 && args[0] == "show") return show_saved_data(save_dir, out, err);
  err << kUsage;
  return 2;
}

const char* save_usage() { return kUsage; }

}  // namespace cb
