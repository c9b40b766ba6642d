// The window tour of the menu's screens at one window size: a fresh profile's first run step by
// step (company, then driver), the main menu, the bus browser and its "Not enough coins" card,
// modes, routes, settings with the chosen controls marked, the quit card, both profiles, the
// garage with the item on the bus and the view marked, its "Not enough coins" card, the advert's
// labelled countdown and the weather bar with the weather in force marked. Every grab is kept in
// the output folder (one folder per size) for a reviewer to open, and each must have the
// window's size and show something.
//   citybus_menu_tour_window_e2e OUT_DIR CITYBUS WxH

#include "app/window/screenshot.h"
#include "e2e_report.h"
#include "tour_run.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

namespace fs = std::filesystem;

namespace {

using cb::e2e::failed;

const char* kTour = R"(wait-until EditProfilePanel active 20
expect ProfilePanel active
wait 0.5
@first_run_1_company
type CompanyNameInput "The Very Long Bus Company Name"
type OwnerNameInput "Mira"
expect CompanyNameRoom text "6 not kept"
@first_run_2_company_typed
click EditCompanyLogoPanel
click SelectCompanyLogo2
click EditCompanyLogoPanel
expect SelectCompanyLogo2 marked
wait 0.3
@first_run_3_logo_picker
click SelectCompanyLogo2
click save
expect ProfilePanel active
wait 0.5
@first_run_4_driver
type NameInput "Alexandra Konstantinopou"
type CountryInput "Portugal"
click Picture3
click Flag5
wait 0.3
@first_run_5_driver_filled
click SaveProfile
wait-until ProfilePanel inactive 5
wait 0.6
@main_menu
click Topbtn1
wait 0.4
@buses
set key coins 5000
click CarNumberIncrease
click BuyMethod1
expect notEnoughMsg active
wait 0.4
@buses_not_enough_coins
click CarNumberDecrease
expect notEnoughMsg inactive
set key coins 25000
click SelectCar
expect Topbtn1 marked
wait 0.4
@modes
click ModeOne
wait 0.4
@levels
click BackFromLevel
click BackFromModes
click Topbtn2
click arrows
expect arrows marked
wait 0.4
@settings
click CloseSettings
click Exit
wait 0.4
@quit
click no
click Profile
wait 0.4
@driver_profile
click CloseProfile
click CompanyBadge
wait 0.4
@company
click CloseCompany
click OpenGarage
wait 1.5
@garage_skins
click GarageTab_TYRES
click TryTyre2
click BuyTyre2
click UseTyre2
expect UseTyre2 marked
expect UseTyre0 unmarked
wait 1.5
@garage_tyres
set key coins 0
click TryTyre3
click BuyTyre3
wait 0.4
@garage_not_enough_coins
click CloseGarageMessage
click GarageBack
set key coins 25000
click Topbtn1
click SelectCar
click ModeOne
click Level1
wait-until AdvertScreen active 5
wait 0.5
@advert_countdown
wait-until CloseAdvert active 6
click CloseAdvert
wait-until WeatherToggle active 20
wait 1
click WeatherToggle
click rain_Weather
expect rain_Weather marked
expect sunny_Weather unmarked
wait 0.5
@weather_bar
)";

}  // namespace

int main(int argc, char** argv) {
  cb::e2e::TourArgs args;
  if (!cb::e2e::read_tour_args(argc, argv, "citybus_menu_tour_window_e2e", args)) return 2;
  const fs::path& out = args.out;
  const fs::path& citybus = args.citybus;
  const std::string& size = args.size;
  std::cout << "the menu's screens at " << size << "\n";
  cb::e2e::play_tour(citybus, out, size, kTour);
  cb::e2e::print_log_on_failure(out);
  return failed ? 1 : 0;
}
