/*
 * Turns the command-line words into an Options value, or into an error message for the first
 * problem met. parse_options reads the words once from left to right, and the word save hands all
 * that follow to save_options. check_level_choice is a separate pass over the finished Options,
 * because the levels allowed depend on the mode, which may stand after --level on the line. A
 * failure is reported by an empty optional or false, with the text in error.
 */
#include "app/options.h"

#include "environment/weather_preset.h"
#include "platform/input_file.h"
#include "state/game_facts.h"

#include <charconv>

namespace cb::app {

namespace {
// Accepts the text only if the number fills it completely: "12" passes, while "12x", " 12", "+12"
// and an empty string fail, as does a value too large for Number. A failed call may still have
// written out, since "12x" stores 12 before the leftover x is noticed, so callers must drop the
// result when this returns false.
template <typename Number>
bool parse_number(const std::string& text, Number& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}
bool parse_int(const std::string& text, int& out) { return parse_number(text, out); }

// A word from the command line as a message quotes it: a pasted escape sequence or line break is
// shown, not played on the terminal.
std::string shown_word(const std::string& text) { return "'" + printable(text) + "'"; }

// The words after "save": its own --help, the one global option that means anything to it
// (--save-dir, or its older name --data-dir), and "--" before a file name that starts with a dash.
// Any other option is refused by name rather than taken for a file name.
bool save_options(const std::vector<std::string>& args, std::size_t from, Options& o, std::string& error) {
  // Once "--" has been seen, every later word is a file name, even a second "--". So "export --
  // -old" yields the two words export and -old.
  bool names_only = false;
  for (std::size_t i = from; i < args.size(); ++i) {
    const std::string& a = args[i];
    // A lone "-" and an empty word count as names here, not as options. The empty test must come
    // before a[0] is looked at.
    if (names_only || a == "-" || a.empty() || a[0] != '-') {
      o.save_args.push_back(a);
    } else if (a == "--") {
      names_only = true;
    } else if (a == "--help" || a == "-h") {
      // Only sets a flag; the remaining words are still read, so a wrong option after --help is
      // refused all the same.
      o.save_help = true;
    } else if (a == "--save-dir" || a == "--data-dir") {
      if (i + 1 >= args.size() || args[i + 1].empty()) {
        error = a + " needs a folder name";
        return false;
      }
      // Replaces a folder given before the word save, so the last one on the line wins.
      o.save_dir = args[++i];
    } else {
      error = "save: unknown option " + shown_word(a) + " (see citybus save --help)";
      return false;
    }
  }
  return true;
}
}  // namespace

// The ranges, weather names and default size are written out by hand in this text, while the
// checks below take the level and bus limits from the facts constants. A change to either needs
// the other changed with it.
std::string usage() {
  return "usage: citybus [options]\n"
         "       citybus save export FILE | save import FILE | save show   (see save --help)\n"
         "\n"
         "  --help              show this help and exit\n"
         "  --version           show the version and exit\n"
         "  --headless          run without a window\n"
         "  --save-dir DIR      keep the saved data in DIR (default: $CITYBUS_SAVE_DIR,\n"
         "                      then $XDG_DATA_HOME/citybus)\n"
         "  --assets-dir DIR    read the game's assets (levels, links, pages) from DIR\n"
         "                      (default: $CITYBUS_ASSETS_DIR, then the installed ones)\n"
         "  --autoplay          let the autoplay driver play\n"
         "  --mode M            game mode (1 or 2) for --autoplay\n"
         "  --level N           with --autoplay: play level N straight away (mode one: 1-10, two: 1-5)\n"
         "  --bus B             bus to drive (0-3)\n"
         "  --script FILE       play the script FILE from the normal start (see tests/scripts/)\n"
         "  --weather NAME      start every level with this weather: sunny, night, rain,\n"
         "                      sunset or snow (default: a random one)\n"
         "  --seed N            seed the random picks (weather, music) with N, so a run\n"
         "                      repeats; without it each launch draws its own and logs\n"
         "                      \"random seed N\"\n"
         "  --dump              print the running scene's objects: after the script, or once\n"
         "                      the start-up has handed over to the menu\n"
         "\n"
         "window (with a display; without one the game runs headless):\n"
         "  --frames N          stop after N frames; each frame is then 1/60 s of game time,\n"
         "                      so a frame number is a moment of the game\n"
         "  --screenshot FILE   write the last frame drawn as a PNG at exit\n"
         "  --frame-times       print the median and 95th-percentile frame time at exit\n"
         "  --pass-times        also print each drawing pass's median time; the GPU is\n"
         "                      finished after every pass, so frames run slower\n"
         "  --fullscreen        start full screen (F11 toggles)\n"
         "  --size WxH          window size (default 1280x720)\n"
         "  --no-vsync          do not wait for the display when the game asks for its rate\n"
         "  --bindings FILE     key bindings file (default: key_bindings.txt in the save\n"
         "                      directory, written with the defaults when missing)\n";
}

// Words are handled in order and a repeated option overwrites the earlier value. Conflicts between
// options wait until the loop is over, so their order on the line does not matter.
std::optional<Options> parse_options(const std::vector<std::string>& args, std::string& error) {
  Options o;
  std::size_t i = 0;
  // Takes the next word whatever it looks like and moves the shared index onto it, so the loop
  // does not read it again as an option. A leading dash is no obstacle: "--level -3" gets as far
  // as the number -3 and is then refused by check_level_choice.
  auto value = [&](const std::string& flag, std::string& out) {
    if (i + 1 >= args.size()) {
      error = flag + " needs a value";
      return false;
    }
    out = args[++i];
    return true;
  };
  // Checks only that the word is a whole number that fits an int; ranges are left to the option
  // itself or to check_level_choice.
  auto number = [&](const std::string& flag, int& out) {
    std::string text;
    if (!value(flag, text)) return false;
    if (!parse_int(text, out)) {
      error = flag + " expects a whole number, got " + shown_word(text);
      return false;
    }
    return true;
  };
  for (; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "save") {  // global options such as --save-dir may come first, or after it
      o.save_command = true;
      // Returns at once, because save_options has consumed the rest of the line. Options read
      // before the word save are kept in o.
      return save_options(args, i + 1, o, error) ? std::optional<Options>(std::move(o)) : std::nullopt;
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--version") {
      o.version = true;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--autoplay") {
      o.autoplay = true;
    } else if (a == "--save-dir" || a == "--data-dir") {  // --data-dir: its older name
      if (!value(a, o.save_dir)) return std::nullopt;
      if (o.save_dir.empty()) {
        error = a + " needs a folder name, got an empty one";
        return std::nullopt;
      }
    } else if (a == "--assets-dir") {
      if (!value(a, o.assets_dir)) return std::nullopt;
      if (o.assets_dir.empty()) {
        error = a + " needs a folder name, got an empty one";
        return std::nullopt;
      }
    } else if (a == "--mode") {
      if (!number(a, o.mode)) return std::nullopt;
    } else if (a == "--level") {
      if (!number(a, o.level)) return std::nullopt;
      // Remembered apart from the number, since asking for level 1 explicitly differs from leaving
      // the option out: with --autoplay it starts that level directly instead of going through the
      // menu.
      o.level_given = true;
    } else if (a == "--script") {
      if (!value(a, o.script)) return std::nullopt;
      if (o.script.empty()) {
        error = "--script needs a file name";
        return std::nullopt;
      }
    } else if (a == "--weather") {
      std::string name;
      if (!value(a, name)) return std::nullopt;
      // The name is resolved to its preset number here, so a misspelt one is refused before the
      // game starts.
      const std::optional<int> preset = weather::preset_by_name(name);
      if (!preset) {
        error = "--weather expects sunny, night, rain, sunset or snow, got " + shown_word(name);
        return std::nullopt;
      }
      o.weather = *preset;
    } else if (a == "--seed") {
      std::string text;
      std::uint32_t seed = 0;
      if (!value(a, text)) return std::nullopt;
      // Parsed as an unsigned 32-bit number, so -1 and 4294967296 are both refused, while 0 is a
      // valid seed.
      if (!parse_number(text, seed)) {
        error = "--seed expects a whole number from 0 to 4294967295, got " + shown_word(text);
        return std::nullopt;
      }
      o.seed = seed;
    } else if (a == "--dump") {
      o.dump = true;
    } else if (a == "--levels") {
      if (!number(a, o.levels)) return std::nullopt;
    } else if (a == "--bus") {
      if (!number(a, o.bus)) return std::nullopt;
    } else if (a == "--frames") {
      if (!number(a, o.frames)) return std::nullopt;
      // Checked on the spot because this limit depends on no other option.
      if (o.frames < 1) {
        error = "--frames expects at least 1";
        return std::nullopt;
      }
    } else if (a == "--screenshot") {
      if (!value(a, o.screenshot)) return std::nullopt;
    } else if (a == "--frame-times") {
      o.frame_times = true;
    } else if (a == "--pass-times") {
      o.pass_times = true;
    } else if (a == "--fullscreen") {
      o.fullscreen = true;
    } else if (a == "--no-vsync") {
      o.vsync = false;
    } else if (a == "--bindings") {
      if (!value(a, o.bindings)) return std::nullopt;
    } else if (a == "--size") {
      std::string text;
      if (!value(a, text)) return std::nullopt;
      const auto x = text.find('x');
      // Splits at the first lower-case x: "1280x720" gives 1280 and 720, while "1280x720x2" fails
      // because "720x2" is not a whole number. The tests run left to right, so the limits are
      // compared only after both halves were parsed. 160x120 and 16384x16384 are themselves
      // allowed.
      if (x == std::string::npos || !parse_int(text.substr(0, x), o.width) || !parse_int(text.substr(x + 1), o.height) ||
          o.width < 160 || o.height < 120 || o.width > 16384 || o.height > 16384) {
        error = "--size expects WIDTHxHEIGHT such as 1280x720, got " + shown_word(text);
        return std::nullopt;
      }
      o.size_given = true;
    } else {
      error = "unknown option " + shown_word(a) + " (see --help)";
      return std::nullopt;
    }
  }
  // A script plays from the normal start; the autoplay driver jumps straight into a level.
  if (!o.script.empty() && o.autoplay) {
    error = "--script and --autoplay cannot be used together (a script can say autoplay)";
    return std::nullopt;
  }
  return o;
}

// Expects Options that parse_options has filled and changes nothing in them. The mode is checked
// first because it decides how many levels there are, and the level before the count that starts
// from it.
bool check_level_choice(const Options& o, std::string& error) {
  constexpr int kModeOneLevels = facts::kModeOneLevels;
  constexpr int kModeTwoLevels = facts::kModeTwoLevels;
  constexpr int kBuses = facts::kBusCount;
  if (o.mode != 1 && o.mode != 2) {
    error = "--mode " + std::to_string(o.mode) + " is out of range: the modes are 1 and 2";
    return false;
  }
  const int levels = o.mode == 1 ? kModeOneLevels : kModeTwoLevels;
  if (o.level < 1 || o.level > levels) {
    error = "--level " + std::to_string(o.level) + " is out of range: mode " + std::to_string(o.mode) +
            " has levels 1 to " + std::to_string(levels);
    return false;
  }
  // Compared without adding, so a --levels near the integer limit cannot overflow into range.
  if (!o.level_given && (o.levels < 1 || o.levels > levels - o.level + 1)) {
    error = "--levels " + std::to_string(o.levels) + " is out of range from level " + std::to_string(o.level);
    return false;
  }
  // Buses count from 0, so kBuses itself is already out of range, unlike the levels, which count
  // from 1.
  if (o.bus < 0 || o.bus >= kBuses) {
    error = "--bus " + std::to_string(o.bus) + " is out of range: buses are 0 to " + std::to_string(kBuses - 1);
    return false;
  }
  return true;
}

}  // namespace cb::app
