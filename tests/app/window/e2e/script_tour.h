#pragma once
// A whole tour driver in one call, for drivers with nothing to set up first: reads the arguments
// (DRIVER OUT_DIR CITYBUS WxH), plays `tour` (see tour_run.h) and runs `after` on the output
// folder once it has played.

#include "tour_run.h"

#include <filesystem>
#include <functional>
#include <iostream>

namespace cb::e2e {

inline int run_script_tour(int argc, char** argv, const char* driver, const char* what, const char* tour,
                           const std::function<void(const std::filesystem::path&)>& after = {}) {
  TourArgs args;
  if (!read_tour_args(argc, argv, driver, args)) return 2;
  std::cout << what << " at " << args.size << "\n";
  play_tour(args.citybus, args.out, args.size, tour);
  if (after) after(args.out);
  print_log_on_failure(args.out);
  return failed ? 1 : 0;
}

}  // namespace cb::e2e
