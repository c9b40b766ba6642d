// The five weather presets in the window: the same moment of mode one's level 1, once with each
// preset forced (--weather), written as weather_<name>.png; each picture shows something and
// differs plainly from every other one. CTest grabs each preset in a test of its own, side by side,
// and compares the five pictures in one more ("compare"); with no third argument it does it all.
//   citybus_weather_window_e2e OUT_DIR CITYBUS [PRESET|compare]

#include "app/window/screenshot.h"
#include "e2e_report.h"
#include "image_checks.h"

#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

namespace fs = std::filesystem;

namespace {

using cb::e2e::check;
using cb::e2e::failed;
using cb::e2e::quoted;

constexpr std::array<const char*, 5> kPresets{"sunny", "night", "rain", "sunset", "snow"};
// Below this mean difference per channel two presets would be hard to tell apart.
constexpr double kClearlyDifferent = 0.04;

// Plays the moment in `name`'s weather and checks its picture.
void grab(const fs::path& out, const fs::path& citybus, const std::string& name) {
  std::error_code ec;
  const fs::path data = out / ("data_" + name);
  const fs::path shot = out / ("weather_" + name + ".png");
  fs::remove_all(data, ec);
  fs::remove(shot, ec);
  const std::string command = quoted(citybus) + " --size 1280x720 --save-dir " + quoted(data) +
                              " --autoplay --mode 1 --level 1 --bus 0 --frames 240 --weather " + name +
                              " --screenshot " + quoted(shot) + " > " + quoted(out / ("run_" + name + ".log")) + " 2>&1";
  const int raw = std::system(command.c_str());
  const int status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  check(status == 0, name + " runs (status " + std::to_string(status) + ")");
  const auto pixels = cb::app::read_png(shot);
  check(pixels.has_value(), "the " + name + " screenshot " + shot.string() + " was written");
  if (!pixels) return;
  std::string why;
  check(cb::e2e::not_blank(*pixels, why), "the " + name + " picture is not blank " + why);
}

// Every two of the five pictures differ plainly.
void compare(const fs::path& out) {
  std::array<std::optional<cb::app::Pixels>, kPresets.size()> shots;
  for (std::size_t i = 0; i < kPresets.size(); ++i) {
    const fs::path shot = out / ("weather_" + std::string(kPresets[i]) + ".png");
    shots[i] = cb::app::read_png(shot);
    check(shots[i].has_value(), "the " + std::string(kPresets[i]) + " picture " + shot.string() + " is there");
  }
  for (std::size_t a = 0; a < shots.size(); ++a)
    for (std::size_t b = a + 1; b < shots.size(); ++b) {
      if (!shots[a] || !shots[b]) continue;
      const double d = cb::e2e::mean_difference(*shots[a], *shots[b]);
      check(d > kClearlyDifferent, std::string(kPresets[a]) + " and " + kPresets[b] + " differ (mean difference " +
                                       std::to_string(d) + ")");
    }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::cerr << "usage: citybus_weather_window_e2e OUT_DIR CITYBUS [PRESET|compare]\n";
    return 2;
  }
  const fs::path out = fs::absolute(argv[1]);
  const fs::path citybus = argv[2];
  const std::string only = argc == 4 ? argv[3] : "";
  fs::create_directories(out);
  if (only.empty() || only == "compare") {
    std::cout << "the five weather presets at one spot of level 1\n";
  } else if (std::find(kPresets.begin(), kPresets.end(), only) == kPresets.end()) {
    std::cerr << "citybus_weather_window_e2e: no preset named " << only << "\n";
    return 2;
  } else {
    std::cout << "the " << only << " preset at one spot of level 1\n";
  }
  for (const char* name : kPresets)
    if (only.empty() || only == name) grab(out, citybus, name);
  if (only.empty() || only == "compare") compare(out);
  std::cout << (failed ? "FAILED" : "passed") << "\n";
  return failed ? 1 : 0;
}
