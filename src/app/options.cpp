#include "app/options.h"

#include <charconv>

namespace cb::app {

namespace {
bool parse_int(const std::string& text, int& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}
}  // namespace

std::string usage() {
  return "usage: citybus [options]\n"
         "       citybus save export FILE | save import FILE | save show\n"
         "\n"
         "  --help              show this help and exit\n"
         "  --version           show the version and exit\n"
         "  --headless          run without a window\n"
         "  --data-dir DIR      keep saved data in DIR (default: $CITYBUS_DATA_DIR,\n"
         "                      then $XDG_DATA_HOME/citybus)\n"
         "  --autoplay          let the autoplay driver play\n"
         "  --mode M            game mode (1 or 2) for --autoplay\n"
         "  --level N           level to start in (mode one: 1-10)\n"
         "  --bus B             bus to drive (0-3)\n";
}

std::optional<Options> parse_options(const std::vector<std::string>& args, std::string& error) {
  Options o;
  std::size_t i = 0;
  auto value = [&](const std::string& flag, std::string& out) {
    if (i + 1 >= args.size()) {
      error = flag + " needs a value";
      return false;
    }
    out = args[++i];
    return true;
  };
  auto number = [&](const std::string& flag, int& out) {
    std::string text;
    if (!value(flag, text)) return false;
    if (!parse_int(text, out)) {
      error = flag + " expects a whole number, got '" + text + "'";
      return false;
    }
    return true;
  };
  for (; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "save" && i == 0) {
      o.save_command = true;
      o.save_args.assign(args.begin() + 1, args.end());
      break;
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--version") {
      o.version = true;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--autoplay") {
      o.autoplay = true;
    } else if (a == "--data-dir") {
      if (!value(a, o.data_dir)) return std::nullopt;
    } else if (a == "--mode") {
      if (!number(a, o.mode)) return std::nullopt;
    } else if (a == "--level") {
      if (!number(a, o.level)) return std::nullopt;
      o.level_given = true;
    } else if (a == "--bus") {
      if (!number(a, o.bus)) return std::nullopt;
    } else {
      error = "unknown option '" + a + "' (see --help)";
      return std::nullopt;
    }
  }
  return o;
}

}  // namespace cb::app
