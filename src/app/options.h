#pragma once
// Command-line options of the citybus executable.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace cb::app {

struct Options {
  bool help = false;
  bool version = false;
  bool headless = false;
  bool autoplay = false;
  std::string save_dir;    ///< --save-dir: the saved data; empty: CITYBUS_SAVE_DIR, then the XDG data home
  std::string assets_dir;  ///< --assets-dir: the game's assets; empty: CITYBUS_ASSETS_DIR, then installed
  int mode = 1;
  int level = 1;
  int bus = 0;
  bool level_given = false;
  int levels = 2;  ///< levels the whole-flow autoplay plays
  /// --script FILE: play this script from the normal start; empty: none.
  std::string script;
  /// --weather NAME: the weather preset every level starts with (0 sunny .. 4 snow); -1: random.
  int weather = -1;
  /// --seed N: the random source's seed, so a run repeats; empty: one from the system's entropy.
  std::optional<std::uint32_t> seed;
  /// --dump: print the running scene's objects (after the script, or once the start-up is done).
  bool dump = false;
  // --- the window (ignored headless) ---
  int frames = 0;            ///< --frames N: stop after N frames, each 1/60 s of game time
  std::string screenshot;    ///< --screenshot FILE.png: the last frame drawn, written at exit
  bool frame_times = false;  ///< --frame-times: median and 95th-percentile frame time at exit
  bool pass_times = false;   ///< --pass-times: where the frame's time goes, pass by pass, at exit
  bool fullscreen = false;   ///< --fullscreen (F11 toggles it while playing)
  int width = 1280;          ///< --size WxH
  bool size_given = false;   ///< --size was given: it wins over the saved resolution for this run
  int height = 720;
  bool vsync = true;         ///< --no-vsync
  std::string bindings;      ///< --bindings FILE; empty: key_bindings.txt in the save directory
  /// "save" and what follows it, when the first argument is the save command.
  std::vector<std::string> save_args;
  bool save_command = false;
  bool save_help = false;  ///< `save --help`, `save export --help`, ...
};

/// Parses argv; on a bad argument returns nullopt and writes one line to `error`.
std::optional<Options> parse_options(const std::vector<std::string>& args, std::string& error);
std::string usage();
/// The command line is a caller of its own: it checks the mode, level and bus that the menu would
/// otherwise guarantee, before any scene loads. False with one line in `error` when out of range.
bool check_level_choice(const Options& options, std::string& error);

}  // namespace cb::app
