// End-to-end run of a script in the window: the real citybus executable, without --headless,
// plays a short script from a fresh profile that ends in `screenshot`; the picture must exist,
// have the window's size and show something.
//   citybus_script_window_e2e OUT_DIR CITYBUS

#include "app/window/screenshot.h"
#include "e2e_report.h"
#include "image_checks.h"

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

namespace fs = std::filesystem;

namespace {

using cb::e2e::check;
using cb::e2e::failed;
using cb::e2e::quoted;

// With a frame limit each frame is 1/60 s of game time, so the scripts' waits count frames, never
// the wall clock, and a busy machine only makes them take longer. The limit is far beyond either
// script: reaching it fails the script ("the window closed before the script ended").
const std::string kFixedStep = " --frames 36000";

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: citybus_script_window_e2e OUT_DIR CITYBUS\n";
    return 2;
  }
  const fs::path out = fs::absolute(argv[1]);
  const fs::path citybus = argv[2];
  const fs::path data_dir = out / "script_data";
  const fs::path shot = out / "script_menu.png";
  const fs::path script = out / "script_menu.txt";
  std::error_code ec;
  fs::remove_all(data_dir, ec);
  fs::remove(shot, ec);
  fs::create_directories(out);
  {
    std::ofstream s(script);
    // Waiting for the menu proves frames ran; the screenshot is of the picture the window shows.
    s << "wait-until ProfilePanel active\n"
      << "screenshot \"" << shot.string() << "\"\n";
  }

  std::cout << "script in the window\n";
  const std::string command = quoted(citybus) + " --size 1280x720" + kFixedStep + " --save-dir " + quoted(data_dir) +
                              " --script " + quoted(script) + " > " + quoted(out / "script_run.log") + " 2>&1";
  const int raw = std::system(command.c_str());
  const int status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  check(status == 0, "citybus --script passes in the window (status " + std::to_string(status) + ", log " +
                         (out / "script_run.log").string() + ")");
  {
    std::ifstream log(out / "script_run.log");
    std::string line, all;
    while (std::getline(log, line)) all += line + "\n";
    check(all.find("running headless") == std::string::npos, "the script ran in a window, not headless");
    if (failed) std::cout << all;
  }
  const auto pixels = cb::app::read_png(shot);
  check(pixels.has_value(), "the screenshot " + shot.string() + " was written");
  if (pixels) {
    check(pixels->width == 1280 && pixels->height == 720,
          "the screenshot is the window's size (" + std::to_string(pixels->width) + "x" +
              std::to_string(pixels->height) + ")");
    std::string why;
    check(cb::e2e::not_blank(*pixels, why), "the screenshot is not blank " + why);
  }

  // A full-screen advert in the window: its close button comes after a few seconds and a script
  // presses it like any button; watched to the end, the menu's rewarded video pays 3000 coins.
  {
    const fs::path advert_data = out / "advert_data";
    const fs::path advert_script = out / "script_advert.txt";
    fs::remove_all(advert_data, ec);
    std::ofstream s(advert_script);
    s << "wait-until CloseProfile active\n"
      << "click CloseProfile\n"
      << "wait 6\n"  // the rewarded video has loaded
      << "click ShowRewarded\n"
      << "wait-until AdvertScreen active 3\n"  // it comes up within a few frames
      << "expect CloseAdvert inactive\n"
      << "wait-until CloseAdvert active 5\n"
      << "wait 3\n"
      << "click CloseAdvert\n"
      << "wait 0.5\n"
      << "expect AdvertScreen inactive\n"
      << "expect key coins 28000\n";
  }
  std::cout << "an advert closed by a script in the window\n";
  const std::string advert_command = quoted(citybus) + " --size 1280x720" + kFixedStep + " --save-dir " +
                                     quoted(out / "advert_data") + " --script " + quoted(out / "script_advert.txt") +
                                     " > " + quoted(out / "script_advert.log") + " 2>&1";
  const int advert_raw = std::system(advert_command.c_str());
  const int advert_status = WIFEXITED(advert_raw) ? WEXITSTATUS(advert_raw) : -1;
  check(advert_status == 0, "the advert script passes (status " + std::to_string(advert_status) + ", log " +
                                (out / "script_advert.log").string() + ")");

  std::cout << (failed ? "FAILED\n" : "PASSED\n");
  return failed ? 1 : 0;
}
