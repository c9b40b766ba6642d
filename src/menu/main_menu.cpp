/*
 * Runs the menu scene. Starting it restores the profile, the control scheme and the level list a
 * player came back for; each update shows the coin balance and pays for a watched video. Buttons
 * leave their results in the store or in shared choices such as carNumber, which code outside the
 * menu reads. The bus browser keeps the bus on show, carNumberdummy, apart from the chosen one,
 * carNumber, which changes only to a bus the player owns. Level loads run as timed routines around
 * an interstitial.
 */
#include "menu/main_menu.h"

#include "level/gameplay.h"
#include "level/mode_two.h"
#include "platform/scene_refs.h"
#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/ui.h"
#include "platform/vehicle_controller.h"
#include "profile/picture_list.h"
#include "services/ads_manager.h"
#include "state/coins.h"
#include "state/game_facts.h"
#include "state/saved_keys.h"

#include <array>
#include <string>

namespace cb {

namespace {

using scene_refs::entry;
using scene_refs::set_active;

constexpr int kBusCount = facts::kBusCount;
// Bus 0 is always owned; buses 1 to 3 are for sale.
constexpr std::array<int, kBusCount> kBusPrices{0, 10000, 15000, 20000};
// Display text for the price at the same index above. The two tables must change together, since
// BuyMethod charges the number and the player sees the label.
constexpr std::array<std::string_view, kBusCount> kPriceLabels{"Purchased", "10K$", "15K$", "20K$"};
constexpr std::string_view kOwnedLabel = "Purchased";
constexpr std::string_view kJustBoughtLabel = "Free Now";

// The vehicle package's on-screen control schemes.
constexpr int kSteeringWheel = 2;
constexpr int kTouchButtons = 0;

void show_text(Text* label, std::string_view text) {
  if (label) label->text = std::string(text);
}

// A saved index outside the list shows the first sprite (and says so in the log).
void show_sprite(Image* image, const std::vector<std::string>& sprites, int index, std::string_view key) {
  if (!image || sprites.empty()) return;
  image->sprite = sprites[static_cast<std::size_t>(checked_picture(index, sprites.size(), key))];
}

void deactivate_all(const std::vector<GameObject*>& list) {
  for (GameObject* o : list) set_active(o, false);
}

// Can be null, so each use below tests it first.
AdsManager* ads() { return AdsManager::instance; }

}  // namespace

// These names are the strings that play and MenuSelection pass to start_routine; a rename has to
// change both places.
MainMenu::MainMenu() {
  register_routine("LoadingADPanelCall", &MainMenu::LoadingADPanelCall);
  register_routine("LaodingCall", &MainMenu::LaodingCall);
  register_routine("LaodingCallM2", &MainMenu::LaodingCallM2);
}

int MainMenu::price_of(int bus) {
  // An index outside the table gives 0, the same as bus 0, so BuyMethod checks the range before it
  // charges.
  return bus >= 0 && bus < kBusCount ? kBusPrices[static_cast<std::size_t>(bus)] : 0;
}

std::string_view MainMenu::price_label(int bus) {
  return bus >= 0 && bus < kBusCount ? kPriceLabels[static_cast<std::size_t>(bus)] : kOwnedLabel;
}

// --- lifecycle ---

void MainMenu::on_start() {
  cb::Engine& e = engine();
  KeyValueStore& store = e.store();

  e.time().time_scale = 1.0;
  // A reward paid out in a level was applied there; the menu must not credit it again.
  showAd = false;
  e.audio().listener_volume = 1.0f;

  // The mark is set when the panel opens, not when the profile is filled in, so the panel opens by
  // itself only once per store.
  if (store.GetInt(keys::GetInfo) == 0) {
    store.SetInt(keys::GetInfo, 1);
    set_active(ProfilePanel, true);
    set_active(Main, false);
  }

  // Without a finished profile the labels and pictures keep their authored content.
  if (store.GetInt(keys::User_Profile) == 1) {
    show_text(MenuCherName, store.GetString(keys::UserName));
    show_text(MenuCountry_Name, store.GetString(keys::CountryName));
    show_sprite(MenuProfile, Pictures, store.GetInt(keys::UserProfile), keys::UserProfile);
    show_sprite(MenuCountryProfile, CountryPictures, store.GetInt(keys::CountryProfile), keys::CountryProfile);
  }

  if (ads()) ads()->showAdaptiveBannerTopRight();

  // The mark is written along with the bonus, so later starts of the menu credit nothing.
  if (store.GetInt(keys::onceOnce) == 0) {
    store.SetInt(keys::onceOnce, 1);
    credit_coins(store, kFirstRunBonus);
  }

  // A one-time request: clearing the flag lets the next start of the menu open on the main panel
  // again.
  if (Gameplay::levels) {
    set_active(Main, false);
    set_active(Level, true);
    Gameplay::levels = false;
  }
  // A player who leaves a mode-two level by its level list comes back to that list.
  if (Mode_Two::levelsM2) {
    set_active(Main, false);
    set_active(LevelM2, true);
    Mode_Two::levelsM2 = false;
  }

  // Steer holds the player's choice and Control the scheme in force: Steer 0 gives Control 1,
  // Steer 1 gives Control 2. Other values of Steer leave the scheme as it was.
  const int steer = store.GetInt(keys::Steer);
  if (steer == 0)
    ChangeControlSteering();
  else if (steer == 1)
    ChangeControlbtnz();
}

void MainMenu::on_update() {
  KeyValueStore& store = engine().store();
  // Read before the credit below, so a reward shows in the label one frame later.
  if (totalCoins) totalCoins->text = std::to_string(store.GetInt(keys::coins));
  // Clearing the flag in the same frame keeps one video from being paid again in the next.
  if (showAd) {
    credit_coins(store, kRewardedCoins);
    showAd = false;
  }
}

// --- control scheme ---

void MainMenu::ChangeControlSteering() {
  play_click();
  VehicleController::mobile_control_type = kSteeringWheel;
  engine().store().SetInt(keys::Control, 1);
}

void MainMenu::ChangeControlbtnz() {
  play_click();
  VehicleController::mobile_control_type = kTouchButtons;
  engine().store().SetInt(keys::Control, 2);
}

void MainMenu::steeering() {
  // Steer is what on_start reads, so the choice must be saved here; ChangeControlSteering alone
  // writes only Control.
  engine().store().SetInt(keys::Steer, 0);
  ChangeControlSteering();
}

void MainMenu::arrows() {
  engine().store().SetInt(keys::Steer, 1);
  ChangeControlbtnz();
}

// --- main panel and level lists ---

void MainMenu::play() {
  set_active(LoadingADPanel, true);
  start_routine("LoadingADPanelCall");
}

void MainMenu::Levels(int i) {
  play_click();
  // Only records the level; the scene loads later, when MenuSelection receives "play".
  LevelNumber = i;
}

void MainMenu::LevelsM2(int i) {
  play_click();
  LevelNumberM2 = i;
}

void MainMenu::MenuSelection(std::string_view str) {
  play_click();
  // A string that matches none of these does nothing beyond the click.
  if (str == "play")
    start_routine("LaodingCall");
  else if (str == "playM2")
    start_routine("LaodingCallM2");
  else if (str == "yes")
    engine().quit();
  else if (str == "rateus")
    Open_URL(links.rateus);
  else if (str == "more")
    Open_URL(links.more);
  else if (str == "policy")
    Open_URL(links.policy);
}

void MainMenu::Topbtn(int glow) {
  play_click();
  deactivate_all(TopButtonGlow);
  set_active(entry(TopButtonGlow, glow), true);
}

void MainMenu::Open_URL(std::string_view link) { engine().urls().open(link); }

// --- bus browser ---

void MainMenu::CarNumberIncrease() {
  play_click();
  // Wraps past the last bus: from 3, (3 + 1) % 4 gives 0.
  if (carNumberdummy >= 0 && carNumberdummy < kBusCount) carNumberdummy = (carNumberdummy + 1) % kBusCount;
  SelectCar();
}

void MainMenu::CarNumberDecrease() {
  play_click();
  // Adding the count first keeps the remainder from going negative: from bus 0, (0 + 4 - 1) % 4
  // gives 3.
  if (carNumberdummy >= 0 && carNumberdummy < kBusCount)
    carNumberdummy = (carNumberdummy + kBusCount - 1) % kBusCount;
  SelectCar();
}

void MainMenu::SelectCar() {
  // Hides everything first, so the code below only has to switch on what belongs to the bus on
  // show.
  deactivate_all(purchase);
  deactivate_all(car);
  deactivate_all(CarName);
  const int shown = carNumberdummy;
  set_active(entry(CarName, shown), true);
  set_active(entry(car, shown), true);
  if (shown == 0) {
    set_active(SelectBtn, true);
    show_text(CoinsCars, kOwnedLabel);
    carNumber = 0;
  } else if (shown > 0 && shown < kBusCount) {
    if (owns(shown)) {
      show_text(CoinsCars, kOwnedLabel);
      set_active(SelectBtn, true);
      carNumber = shown;
    } else {
      // Browsing a bus not owned keeps the selected bus as it was.
      show_text(CoinsCars, price_label(shown));
      set_active(SelectBtn, false);
      // Bus 0 is not for sale and has no entry here, so the list is shifted by one: bus 1 uses
      // index 0.
      set_active(entry(purchase, shown - 1), true);
    }
  }
}

void MainMenu::BuyMethod() {
  play_click();
  const int shown = carNumberdummy;
  if (shown < 1 || shown >= kBusCount) return;
  KeyValueStore& store = engine().store();
  // Payment comes before ownership: when debit_coins refuses, the method leaves with nothing
  // recorded and the selected bus unchanged.
  if (!debit_coins(store, price_of(shown))) {
    set_active(notEnoughMsg, true);
    return;
  }
  show_text(CoinsCars, kJustBoughtLabel);
  set_active(entry(purchase, shown - 1), false);
  set_active(SelectBtn, true);
  // The value 1 is what owns() tests, so the bus counts as owned the next time SelectCar shows it.
  store.SetInt(keys::car(shown), 1);
  carNumber = shown;
}

void MainMenu::ShowRewarded() {
  // Only asks for the video; the coins are credited by on_update once showAd is raised.
  if (ads()) ads()->ShowRewardedVideoAd();
}

// --- loading-advert sequences (real time: they run on at time scale 0) ---

Routine MainMenu::LoadingADPanelCall() {
  // The panel opened by play stays up for 0.2 + 0.6 = 0.8 real seconds, with the interstitial
  // requested in between.
  co_await wait_real{0.2};
  if (ads()) ads()->showInterstitial();
  co_await wait_real{0.6};
  set_active(LoadingADPanel, false);
}

Routine MainMenu::LaodingCall() { return interstitial_then_load(kModeOneScene); }

Routine MainMenu::LaodingCallM2() { return interstitial_then_load(kModeTwoScene); }

Routine MainMenu::interstitial_then_load(int build_index) {
  // The scene load is requested 0.2 + 0.5 = 0.7 real seconds after the start, whether or not there
  // is an ads manager.
  co_await wait_real{0.2};
  if (ads()) ads()->showInterstitial();
  co_await wait_real{0.5};
  engine().load_scene(build_index);
}

// --- helpers ---

bool MainMenu::owns(int bus) const { return bus == 0 || engine().store().GetInt(keys::car(bus)) == 1; }

void MainMenu::play_click() {
  // A menu object without a sound source stays silent.
  if (auto* click = object().get<SoundSource>()) click->play();
}

}  // namespace cb
