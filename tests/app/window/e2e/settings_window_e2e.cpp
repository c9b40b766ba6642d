// The settings card's display, graphics and controls pages in the window at one size: each page,
// a graphics preset picked (the quality level it shows is the one in force), the interface scale
// raised (texts grow inside their boxes), a controls slot waiting for its key, and the bindings
// back to the defaults. Every grab stays in the output folder (one folder per size) for a reviewer
// to open, and each must have the window's size and show something; the bindings file the page
// wrote reads as the defaults.
//   citybus_settings_window_e2e OUT_DIR CITYBUS WxH

#include "app/window/key_bindings.h"
#include "app/window/screenshot.h"
#include "e2e_report.h"
#include "image_checks.h"

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using cb::e2e::check;
using cb::e2e::failed;
using cb::e2e::quoted;

// The tour: script lines, each "@NAME" a grab called NAME.png.
const char* kTour = R"tour(set key GetInfo 1
set key EditProfile 1
wait-until Main active 20
click Topbtn2
wait 0.5
@settings_general
click SettingsTab1
expect DisplayPage active
expect DisplayNote text "Changes apply at once"
wait 0.4
@settings_display
click ScaleNext
click ScaleNext
expect ScaleValue text "150 %"
expect key InterfaceScale 150
wait 0.4
@settings_display_scale_150
click ScalePrev
click ScalePrev
expect ScaleValue text "100 %"
click SettingsTab2
click Preset1
expect Preset1 marked
expect GraphicsQualityValue text "0"
expect key RainDropQuality 1
wait 0.4
@settings_graphics_low
click Preset4
expect GraphicsQualityValue text "3"
wait 0.4
@settings_graphics_ultra
click SettingsTab3
expect ControlsPage active
expect Bind5Action text "Horn"
expect Bind4Slot2/Label text "A"
wait 0.4
@settings_controls
click Bind5Slot1
expect Bind5Slot1/Label text "..."
expect BindingsMessage text "Press a key for Horn (Escape cancels)"
wait 0.4
@settings_controls_waiting
click ResetBindings
expect BindingsMessage text ""
expect Bind5Slot1/Label text "-"
)tour";

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: citybus_settings_window_e2e OUT_DIR CITYBUS WxH\n";
    return 2;
  }
  const std::string size = argv[3];
  const fs::path out = fs::absolute(argv[1]) / size;
  const fs::path citybus = argv[2];
  int width = 0, height = 0;
  if (std::sscanf(size.c_str(), "%dx%d", &width, &height) != 2) {
    std::cerr << "size must read WxH, got " << size << "\n";
    return 2;
  }
  std::error_code ec;
  fs::remove_all(out, ec);
  fs::create_directories(out);

  std::vector<std::string> shots;
  {
    std::ofstream s(out / "tour.txt");
    std::istringstream lines(kTour);
    for (std::string line; std::getline(lines, line);) {
      if (!line.empty() && line[0] == '@') {
        shots.push_back(line.substr(1) + ".png");
        s << "screenshot \"" << (out / shots.back()).string() << "\"\n";
      } else {
        s << line << "\n";
      }
    }
  }
  std::cout << "the settings pages at " << size << "\n";
  // With a frame limit each frame is 1/60 s of game time, so the waits count frames, never the
  // wall clock; the limit is far beyond the tour, and reaching it fails the script.
  const std::string command = quoted(citybus) + " --size " + size + " --frames 36000 --seed 7 --weather sunny --save-dir " +
                              quoted(out / "save") + " --script " + quoted(out / "tour.txt") + " > " +
                              quoted(out / "tour.log") + " 2>&1";
  const int raw = std::system(command.c_str());
  const int status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  check(status == 0, "the tour passes (status " + std::to_string(status) + ", log " + (out / "tour.log").string() + ")");
  for (const std::string& shot : shots) {
    const auto pixels = cb::app::read_png(out / shot);
    check(pixels.has_value(), shot + " was written");
    if (!pixels) continue;
    check(pixels->width == width && pixels->height == height, shot + " has the window's size");
    std::string why;
    check(cb::e2e::not_blank(*pixels, why), shot + " is not blank " + why);
  }
  // RESET TO DEFAULTS wrote the file: it reads back as the defaults, in the format it always had.
  std::string notice;
  const cb::app::KeyBindings written =
      cb::app::load_bindings(out / "save" / "key_bindings.txt", [](const std::string&) { return true; }, notice);
  check(notice.empty(), "the bindings file reads without a notice: " + notice);
  check(written == cb::app::default_bindings(), "the bindings file holds the defaults");
  std::ifstream file(out / "save" / "key_bindings.txt");
  std::stringstream text;
  text << file.rdbuf();
  check(text.str() == cb::app::format_bindings(cb::app::default_bindings()), "the file is the defaults' own text");
  if (failed) {
    std::ifstream log(out / "tour.log");
    std::cout << log.rdbuf();
  }
  return failed ? 1 : 0;
}
