#pragma once
// A tour of screens played by a script in the window at one size: "@NAME" lines of the tour
// become grabs called NAME.png in OUT_DIR/WxH, each checked for the window's size and for showing
// something. `after` runs its own checks on the output folder once the tour has played.
//   DRIVER OUT_DIR CITYBUS WxH

#include "app/window/screenshot.h"
#include "e2e_report.h"
#include "image_checks.h"

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace cb::e2e {

inline int run_script_tour(int argc, char** argv, const char* driver, const char* what, const char* tour,
                           const std::function<void(const std::filesystem::path&)>& after = {}) {
  namespace fs = std::filesystem;
  if (argc != 4) {
    std::cerr << "usage: " << driver << " OUT_DIR CITYBUS WxH\n";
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
  std::cout << what << " at " << size << "\n";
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
    check(not_blank(*pixels, why), shot + " is not blank " + why);
  }
  if (after) after(out);
  if (failed) {
    std::ifstream log(out / "tour.log");
    std::cout << log.rdbuf();
  }
  return failed ? 1 : 0;
}

}  // namespace cb::e2e
