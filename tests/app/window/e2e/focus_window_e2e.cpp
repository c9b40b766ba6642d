// The focus ring in the window, driven by keys and a gamepad only: on the menu, in the garage (a
// shoulder button has moved to the next tab), on a card (the quit question) and the on-screen
// keyboard over the company editor, on its letters and on its page of accented letters. The
// grabs stay in the output folder (one folder per size) for a reviewer to open; each must have
// the window's size and show something, and moving the focus must change the picture.
//   citybus_focus_window_e2e OUT_DIR CITYBUS WxH

#include "app/window/screenshot.h"
#include "e2e_report.h"
#include "tour_run.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

namespace fs = std::filesystem;

namespace {

using cb::e2e::check;
using cb::e2e::failed;
using cb::e2e::quoted;

const char* kTour = R"(wait-until Main active 20
key Down
wait 0.3
@menu
key Up
expect OpenGarage focused
wait 0.3
@menu_moved
key Return
wait 1.5
pad RB
expect GarageTab_SEATS marked
wait 0.5
@garage
pad B
expect OpenGarage focused
key Down
key Left
expect Exit focused
key Return
wait 0.4
@card
key Escape
key Right
key Down
key Down
key Left
key Left
key Left
key Up
expect DailyReward focused
key Left
key Up
expect CompanyBadge focused
key Return
key Return
expect EditProfilePanel active
key Right
key Up
key Left
expect CompanyNameInput focused
pad A
pad Down
pad Down
pad A
pad Right
wait 0.3
@keyboard
pad RB
wait 0.3
@keyboard_accents
)";

}  // namespace

int main(int argc, char** argv) {
  cb::e2e::TourArgs args;
  if (!cb::e2e::read_tour_args(argc, argv, "citybus_focus_window_e2e", args)) return 2;
  const fs::path& out = args.out;
  const fs::path& citybus = args.citybus;
  const std::string& size = args.size;
  std::cout << "the focus ring at " << size << "\n";
  std::error_code ec;
  fs::remove_all(out, ec);
  fs::create_directories(out);
  // Past the first run's editors, which ask for names before anything else.
  {
    std::ofstream save(out / "past_first_run.json");
    save << R"({"format":"citybus-save","version":1,"entries":[{"key":"GetInfo","type":"integer","value":1},)"
         << R"({"key":"EditProfile","type":"integer","value":1}]})";
  }
  const std::string import = quoted(citybus) + " --save-dir " + quoted(out / "save") + " save import " +
                             quoted(out / "past_first_run.json") + " > " + quoted(out / "import.log") + " 2>&1";
  check(std::system(import.c_str()) == 0, "the saved profile imports");
  cb::e2e::play_tour(citybus, out, size, kTour, true);
  // The ring moved between the two menu grabs: the pictures differ.
  const auto before = cb::app::read_png(out / "menu.png"), after = cb::app::read_png(out / "menu_moved.png");
  check(before && after && before->rgba != after->rgba, "moving the focus changes the picture");
  cb::e2e::print_log_on_failure(out);
  return failed ? 1 : 0;
}
