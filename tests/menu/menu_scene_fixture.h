#pragma once
// A small menu scene for the menu controller's tests: the panels, the driver badge, the top tab
// glows, the bus browser's lists and labels, all wired to a MainMenu with its click. Registered as
// build index 1 "MainMenu", with stub level scenes 2 and 3 that count their loads.

#include "support/engine_fixture.h"

#include "menu/main_menu.h"
#include "platform/audio.h"
#include "platform/ui.h"
#include "platform/url_opener.h"
#include "state/saved_keys.h"
#include "support/must.h"

#include <functional>
#include <string>

namespace cb::test {

class MenuSceneTest : public EngineTest {
 protected:
  /// Runs after the standard objects are built (other values, extra objects).
  std::function<void(Scene&, MainMenu&)> customise;
  int mode_one_loads = 0;
  int mode_two_loads = 0;

  void SetUp() override {
    engine.register_scene(1, "MainMenu", [this](Scene& s) { build(s); });
    engine.register_scene(2, "ModeOne", [this](Scene& s) {
      ++mode_one_loads;
      s.create("ModeOneRoot");
    });
    engine.register_scene(3, "ModeTwo", [this](Scene& s) {
      ++mode_two_loads;
      s.create("ModeTwoRoot");
    });
  }

  /// Loads the menu scene and runs its first frame.
  MainMenu& start_menu() {
    engine.load_scene(1);
    engine.frame(1.0 / 60);
    return menu();
  }
  /// A store as after the first start: no profile panel, no bonus.
  void not_first_run() {
    engine.store().SetInt(keys::GetInfo, 1);
    engine.store().SetInt(keys::onceOnce, 1);
  }
  MainMenu& menu() { return must(find("Menu").get<MainMenu>(), "the MainMenu behaviour"); }
  SoundSource& click() { return must(menu().object().get<SoundSource>(), "the click sound"); }
  int scene_index() const { return engine.active_scene()->build_index(); }
  RecordingUrlOpener& urls() { return dynamic_cast<RecordingUrlOpener&>(engine.urls()); }

 private:
  void build(Scene& s) {
    auto& root = s.create("Menu");
    auto& m = root.add<MainMenu>();
    root.add<SoundSource>().clip = "click";
    m.Main = &s.create("Main");
    m.Level = &s.create("Level", false);
    m.ProfilePanel = &s.create("ProfilePanel", false);
    m.LoadingADPanel = &s.create("LoadingADPanel", false);
    auto& badge = s.create("Badge");
    m.MenuCherName = &badge.add_child("Name").add<Text>();
    m.MenuCherName->text = "authored name";
    m.MenuCountry_Name = &badge.add_child("Country").add<Text>();
    m.MenuCountry_Name->text = "authored country";
    m.MenuProfile = &badge.add_child("Picture").add<Image>();
    m.MenuProfile->sprite = "authored picture";
    m.MenuCountryProfile = &badge.add_child("Flag").add<Image>();
    m.MenuCountryProfile->sprite = "authored flag";
    m.Pictures = {"driver0", "driver1"};
    m.CountryPictures = {"flag0", "flag1", "flag2"};
    for (int i = 0; i < 3; ++i) m.TopButtonGlow.push_back(&s.create("Glow" + std::to_string(i), i == 0));
    m.totalCoins = &s.create("Coins").add<Text>();
    m.CoinsCars = &s.create("CoinsCars").add<Text>();
    m.notEnoughMsg = &s.create("NotEnough", false);
    m.SelectBtn = &s.create("SelectBtn");
    for (int b = 0; b < 4; ++b) {
      m.car.push_back(&s.create("Car" + std::to_string(b), b == 0));
      m.CarName.push_back(&s.create("CarName" + std::to_string(b), b == 0));
    }
    for (int b = 1; b < 4; ++b) m.purchase.push_back(&s.create("Buy" + std::to_string(b), false));
    m.links = {"https://store.test/citybus", "https://store.test/publisher", "https://citybus.test/privacy.html"};
    if (customise) customise(s, m);
  }
};

}  // namespace cb::test
