// citybus: command line entry. Parses options, opens the saved data and runs the game.

#include "app/exit_signals.h"
#include "app/game_run.h"
#include "app/options.h"
#include "app/save_command.h"
#include "platform/save_dir.h"

#include <iostream>

// Turns the command line into a printed text, a save command or a game run. Help and version are
// answered before the save directory is resolved, so they work without one. Bad options or no
// usable directory exit with 2; otherwise the status comes from the save command or the game.
int main(int argc, char** argv) {
  using namespace cb::app;
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  std::optional<Options> options = parse_options(args, error);
  if (!options) {
    std::cerr << "citybus: " << error << "\n";
    return 2;
  }
  if (options->save_help) {
    std::cout << cb::save_usage();
    return 0;
  }
  if (options->help) {
    std::cout << usage();
    return 0;
  }
  if (options->version) {
    std::cout << "citybus " << CITYBUS_VERSION << "\n";
    return 0;
  }
  std::optional<std::filesystem::path> save_dir = cb::resolve_save_dir(options->save_dir);
  if (!save_dir) {
    std::cerr << "citybus: no save directory: pass --save-dir DIR or set CITYBUS_SAVE_DIR\n";
    return 2;
  }
  if (options->save_command) return cb::run_save_command(options->save_args, *save_dir, std::cout, std::cerr);

  // Reached only on the way into the game; the save commands have already returned above.
  install_exit_signals();
  return run_game(*options, *save_dir, run_window);
}
