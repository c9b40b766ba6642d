#pragma once
// A window tour the menu, settings and focus drivers play: script lines where each "@NAME"
// grabs the window as NAME.png into the output folder, played with a frame limit (each frame 1/60 s
// of game time, so waits count frames, never the wall clock), then every grab checked for the
// window's size and for showing something.

#include "app/window/screenshot.h"
#include "e2e_report.h"
#include "image_checks.h"

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace cb::e2e {

/// The size "WxH" in pixels; false when it does not read so.
inline bool read_size(const std::string& size, int& width, int& height) {
  return std::sscanf(size.c_str(), "%dx%d", &width, &height) == 2;
}

/// The drivers' arguments OUT_DIR CITYBUS WxH: the output folder (OUT_DIR/WxH), the game and the
/// size. False, with the usage or the fault on stderr, when they do not read so.
struct TourArgs {
  std::filesystem::path out, citybus;
  std::string size;
};
inline bool read_tour_args(int argc, char** argv, const char* driver, TourArgs& args) {
  int width = 0, height = 0;
  if (argc != 4) {
    std::cerr << "usage: " << driver << " OUT_DIR CITYBUS WxH\n";
    return false;
  }
  args.size = argv[3];
  args.out = std::filesystem::absolute(argv[1]) / args.size;
  args.citybus = argv[2];
  if (!read_size(args.size, width, height)) {
    std::cerr << "size must read WxH, got " << args.size << "\n";
    return false;
  }
  return true;
}

/// Writes `tour` as a script into `out` (emptied first, `save` kept aside for the caller to fill),
/// plays it in `citybus` at `size` and checks each grab. Returns the grabs' file names.
inline std::vector<std::string> play_tour(const std::filesystem::path& citybus, const std::filesystem::path& out,
                                          const std::string& size, const char* tour, bool keep_out = false) {
  namespace fs = std::filesystem;
  int width = 0, height = 0;
  read_size(size, width, height);
  if (!keep_out) {
    std::error_code ec;
    fs::remove_all(out, ec);
    fs::create_directories(out);
  }
  std::vector<std::string> shots;
  {
    std::ofstream s(out / "tour.txt");
    std::istringstream lines(tour);
    for (std::string line; std::getline(lines, line);) {
      if (!line.empty() && line[0] == '@') {
        shots.push_back(line.substr(1) + ".png");
        s << "screenshot \"" << (out / shots.back()).string() << "\"\n";
      } else {
        s << line << "\n";
      }
    }
  }
  // The limit is far beyond the tour, and reaching it fails the script.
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
    check(not_blank(*pixels, why), shot + " is not blank " + why);
  }
  return shots;
}

/// The tour's log, printed once something failed.
inline void print_log_on_failure(const std::filesystem::path& out) {
  if (!failed) return;
  std::ifstream log(out / "tour.log");
  std::cout << log.rdbuf();
}

}  // namespace cb::e2e
