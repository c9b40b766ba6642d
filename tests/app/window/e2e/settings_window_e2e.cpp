// The settings card's display, graphics and controls pages in the window at one size: each page,
// a graphics preset picked (the quality level it shows is the one in force), the interface scale
// raised (texts grow inside their boxes), a controls slot waiting for its key, and the bindings
// back to the defaults. Every grab stays in the output folder (one folder per size) for a reviewer
// to open, and each must have the window's size and show something; the bindings file the page
// wrote reads as the defaults, and a saved resolution the display does not offer gives way to the
// nearest offered one, with one log line.
//   citybus_settings_window_e2e OUT_DIR CITYBUS WxH

#include "app/window/key_bindings.h"
#include "script_tour.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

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
  using cb::e2e::check;
  const std::filesystem::path argv_citybus = argc > 2 ? argv[2] : "";
  return cb::e2e::run_script_tour(argc, argv, "citybus_settings_window_e2e", "the settings pages", kTour,
                                  [&argv_citybus](const std::filesystem::path& out) {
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

    // A saved resolution the display does not offer (the virtual display offers its own size):
    // the next start without --size takes the nearest offered one and says so once.
    const std::filesystem::path save = out / "odd_size_save", script = out / "odd_size.txt";
    std::ofstream(script) << "set key DisplayWidth 1111\nset key DisplayHeight 555\nset key InterfaceScale 999\n";
    const std::string citybus = cb::e2e::quoted(argv_citybus);
    std::system((citybus + " --headless --save-dir " + cb::e2e::quoted(save) + " --script " + cb::e2e::quoted(script) +
                 " > /dev/null 2>&1").c_str());
    const std::filesystem::path log = out / "odd_size.log", shot = out / "odd_size.png";
    std::system((citybus + " --frames 30 --save-dir " + cb::e2e::quoted(save) + " --screenshot " + cb::e2e::quoted(shot) +
                 " > " + cb::e2e::quoted(log) + " 2>&1").c_str());
    std::ifstream in(log);
    std::stringstream said;
    said << in.rdbuf();
    const std::string all = said.str();
    auto count = [&all](const std::string& line) {
      std::size_t n = 0;
      for (std::size_t at = all.find(line); at != std::string::npos; at = all.find(line, at + 1)) ++n;
      return n;
    };
    check(count("the display does not offer 1111x555; using ") == 1, "one line for the resolution not offered");
    check(count("settings: saved InterfaceScale 999 is outside 100 to 200; using 200") == 1, "one line for the scale");
    const auto pixels = cb::app::read_png(shot);
    check(pixels && !(pixels->width == 1111 && pixels->height == 555), "the window took an offered size");
  });
}
