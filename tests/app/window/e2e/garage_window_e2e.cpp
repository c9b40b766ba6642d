// End to end in the window: the garage and a level, once with the stock bus and once with a bus
// dressed in the garage (skin, tyres, rims, logo, decals). The screenshots of the dressed bus must
// differ from the stock ones where the dressing is: the bus's side in the garage, its rear in the
// level.
//   citybus_garage_window_e2e OUT_DIR CITYBUS

#include "app/window/screenshot.h"
#include "e2e_report.h"
#include "image_checks.h"

#include <sys/wait.h>

#include <cmath>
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

const char* kDressing =
    "set key coins 200000\n"
    "set key CompanyName \"Blue Line\"\n"
    "click TrySkin5\nclick BuySkin5\nclick UseSkin5\n"
    "click GarageTab_TYRES\nclick TryTyre1\nclick BuyTyre1\nclick UseTyre1\n"
    "click GarageTab_RIMS\nclick TryRim2\nclick BuyRim2\nclick UseRim2\n"
    "click GarageTab_LOGOS\nclick TryLogo1\nclick BuyLogo1\nclick UseLogo1\n"
    "click GarageTab_DECALS\n"
    "click ShowDesign0\nclick BuyDesign0\nclick ShowDesign1\nclick BuyDesign1\nclick ShowDesign2\nclick BuyDesign2\n";

// Plays the garage then a level; writes garage.png and level.png into `dir`.
bool run(const fs::path& citybus, const fs::path& dir, bool dressed) {
  std::error_code ec;
  fs::remove_all(dir, ec);
  fs::create_directories(dir);
  {
    std::ofstream s(dir / "play.txt");
    s << "wait-until CloseProfile active\nclick CloseProfile\nclick OpenGarage\n";
    if (dressed) s << kDressing;
    s << "click GarageTab_DECALS\nclick View3\nwait 1.5\n"
      << "screenshot \"" << (dir / "garage.png").string() << "\"\n"
      << "click GarageBack\n";
  }
  // The level straight from the saved data (the menu's way in shows an advert first), at the start,
  // on one seed, so both runs drive in the same weather and only the bus tells them apart. Both runs
  // have a frame limit, so every frame is 1/60 s of game time and the script's wait counts frames,
  // not the wall clock; the script's limit is far beyond what it needs.
  const std::string command =
      quoted(citybus) + " --size 1280x720 --frames 36000 --data-dir " + quoted(dir / "data") + " --script " +
      quoted(dir / "play.txt") + " > " + quoted(dir / "run.log") + " 2>&1 && " + quoted(citybus) + " --size 1280x720 --data-dir " +
      quoted(dir / "data") + " --autoplay --mode 1 --level 1 --bus 0 --seed 12345 --frames 150 --screenshot " +
      quoted(dir / "level.png") + " >> " + quoted(dir / "run.log") + " 2>&1";
  const int raw = std::system(command.c_str());
  const int status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  check(status == 0, std::string(dressed ? "dressed" : "stock") + " run passes (log " + (dir / "run.log").string() + ")");
  return status == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: citybus_garage_window_e2e OUT_DIR CITYBUS\n";
    return 2;
  }
  const fs::path out = fs::absolute(argv[1]);
  const fs::path citybus = argv[2];
  std::cout << "the garage and a level, stock and dressed\n";
  const bool ran = run(citybus, out / "stock", false) && run(citybus, out / "dressed", true);
  if (ran) {
    for (const char* shot : {"garage.png", "level.png"}) {
      const auto stock = cb::app::read_png(out / "stock" / shot);
      const auto dressed = cb::app::read_png(out / "dressed" / shot);
      check(stock && dressed, std::string("both ") + shot + " were written");
      if (!stock || !dressed) continue;
      std::string why;
      check(cb::e2e::not_blank(*dressed, why), std::string("the dressed ") + shot + " is not blank " + why);
      const bool garage = std::string(shot) == "garage.png";
      // Where the bus stands: the side view's middle band in the garage, behind the chase camera
      // in the level.
      const double inside = garage ? cb::e2e::mean_difference(*stock, *dressed, 420, 180, 980, 330)
                                   : cb::e2e::mean_difference(*stock, *dressed, 560, 270, 720, 500);
      check(inside > 0.04, std::string(shot) + ": the dressed bus differs from the stock one (" +
                               std::to_string(inside) + ")");
      // The garage room is the same in both: away from the bus its pictures agree.
      if (garage) {
        const double outside = cb::e2e::mean_difference(*stock, *dressed, 200, 90, 780, 150);
        check(outside < inside / 2.0, std::string(shot) + ": away from the bus the pictures agree (" +
                                          std::to_string(outside) + ")");
      }
    }
  }
  std::cout << (failed ? "FAILED\n" : "PASSED\n");
  return failed ? 1 : 0;
}
