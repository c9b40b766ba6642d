// The five weather presets in the window: the same moment of mode one's level 1, once with each
// preset forced (--weather), written as weather_<name>.png; each picture shows something and
// differs plainly from every other one.
//   citybus_weather_window_e2e OUT_DIR CITYBUS

#include "app/window/screenshot.h"
#include "e2e_report.h"
#include "image_checks.h"

#include <sys/wait.h>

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

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: citybus_weather_window_e2e OUT_DIR CITYBUS\n";
    return 2;
  }
  const fs::path out = fs::absolute(argv[1]);
  const fs::path citybus = argv[2];
  std::error_code ec;
  fs::create_directories(out);
  std::cout << "the five weather presets at one spot of level 1\n";
  std::array<std::optional<cb::app::Pixels>, kPresets.size()> shots;
  for (std::size_t i = 0; i < kPresets.size(); ++i) {
    const std::string name = kPresets[i];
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
    shots[i] = cb::app::read_png(shot);
    check(shots[i].has_value(), "the " + name + " screenshot " + shot.string() + " was written");
    if (!shots[i]) continue;
    std::string why;
    check(cb::e2e::not_blank(*shots[i], why), "the " + name + " picture is not blank " + why);
  }
  for (std::size_t a = 0; a < shots.size(); ++a)
    for (std::size_t b = a + 1; b < shots.size(); ++b) {
      if (!shots[a] || !shots[b]) continue;
      const double d = cb::e2e::mean_difference(*shots[a], *shots[b]);
      check(d > kClearlyDifferent, std::string(kPresets[a]) + " and " + kPresets[b] + " differ (mean difference " +
                                       std::to_string(d) + ")");
    }
  std::cout << (failed ? "FAILED" : "passed") << "\n";
  return failed ? 1 : 0;
}
