/*
 * Builds the full menu scene in a test engine and plays it as a player would, by pressing named
 * buttons and letting engine time run. A test seeds the saved store first and then calls
 * start_menu, because the opening panel, the open levels and the music volume depend on what was
 * saved. Results are read from panel visibility, the store, MainMenu's static choices and the
 * index of the active scene.
 */
#include "support/engine_fixture.h"

#include "level/gameplay.h"
#include "menu/main_menu.h"
#include "platform/ui.h"
#include "platform/url_opener.h"
#include "platform/vehicle_controller.h"
#include "scenes/menu_scene.h"
#include "state/saved_keys.h"
#include "support/must.h"

#include <glm/glm.hpp>

#include <cmath>
#include <string>

using cb::MainMenu;
using cb::test::EngineTest;
namespace keys = cb::keys;

namespace {

// The real menu scene, with stub level scenes 2 and 3 to start.
class MenuSceneBuildTest : public EngineTest {
 protected:
  void SetUp() override {
    const MainMenu::WebLinks links{"https://store.test/citybus", "https://store.test/publisher",
                                   "https://citybus.test/privacy.html"};
    // The lambda copies links because the scene is built later, when a test loads it and SetUp's
    // locals are gone.
    engine.register_scene(cb::scenes::kMenuSceneIndex, std::string(cb::scenes::kMenuSceneName),
                          [links](cb::Scene& s) { cb::scenes::build_menu_scene(s, links); });
    engine.register_scene(2, "ModeOne", [](cb::Scene& s) { s.create("ModeOneRoot"); });
    engine.register_scene(3, "ModeTwo", [](cb::Scene& s) { s.create("ModeTwoRoot"); });
  }

  MainMenu& start_menu() {
    engine.load_scene(1);
    engine.frame(1.0 / 60);
    return cb::test::must(find("MainMenu").get<MainMenu>(), "the MainMenu behaviour");
  }
  // Call this before start_menu. On an empty store the menu opens on ProfilePanel instead of Main.
  void not_first_run() {
    engine.store().SetInt(keys::GetInfo, 1);
    engine.store().SetInt(keys::onceOnce, 1);
    engine.store().SetInt(keys::EditProfile, 1);  // the company profile was shown once
  }
  /// Presses the button object `name`; false when it cannot be pressed now.
  bool press(std::string_view name) {
    // A missing Button is reported without ending the test, so the return line must check for null
    // again before clicking.
    cb::Button* button = find(name).get<cb::Button>();
    if (!button) ADD_FAILURE() << name << " is not a button";
    return button && button->click();
  }
  bool shows(std::string_view name) { return find(name).active_in_hierarchy(); }
  int scene_index() const { return engine.active_scene()->build_index(); }
  int coins() { return engine.store().GetInt(keys::coins); }
};

TEST_F(MenuSceneBuildTest, EveryButtonIsNamedAfterWhatItTriggers) {
  start_menu();
  const char* names[] = {"play",
                         "Profile",
                         "rateus",
                         "more",
                         "policy",
                         "Exit",
                         "yes",
                         "no",
                         "CarNumberIncrease",
                         "CarNumberDecrease",
                         "SelectCar",
                         "BuyMethod1",
                         "BuyMethod2",
                         "BuyMethod3",
                         "CloseMessage",
                         "ModeOne",
                         "ModeTwo",
                         "steeering",
                         "arrows",
                         "CloseSettings",
                         "Topbtn0",
                         "Topbtn1",
                         "Topbtn2",
                         "ShowRewarded",
                         "CloseProfile"};
  // EXPECT rather than ASSERT, so one run can report several names that have lost their button.
  // The spelling must match the scene's object names exactly, steeering included.
  for (const char* name : names) EXPECT_NE(find(name).get<cb::Button>(), nullptr) << name;
  for (int i = 1; i <= 10; ++i) EXPECT_NE(find("Level" + std::to_string(i)).get<cb::Button>(), nullptr) << i;
  for (int i = 1; i <= 5; ++i) EXPECT_NE(find("LevelM2_" + std::to_string(i)).get<cb::Button>(), nullptr) << i;
}

// The bus browser's stage turns on the engine clock and holds the four real buses, their cabs
// and dress included; turning it touches none of the menu's state.
TEST_F(MenuSceneBuildTest, TheShowroomTurnsTheRealBusesSlowly) {
  not_first_run();
  MainMenu& menu = start_menu();
  cb::GameObject& stage = find("BusShowroom");
  // Heading of the stage's forward axis: 0 degrees along +z, 90 along +x.
  auto yaw = [&stage] {
    const glm::vec3 f = stage.rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
    return glm::degrees(std::atan2(f.x, f.z));
  };
  const float before = yaw();
  engine.run_for(2.0);
  // 24 degrees in 2 seconds is 12 a second. The remainder folds a crossing of the half turn: from
  // 170 to -166 the difference is -336, which becomes 24.
  EXPECT_NEAR(std::remainder(yaw() - before, 360.0f), 24.0f, 1.0f);
  ASSERT_EQ(menu.car.size(), 4u);
  for (int bus = 0; bus < 4; ++bus) {
    cb::GameObject& model = find("BusModel" + std::to_string(bus));
    // The menu browses the showroom's own models, so the pointers must be the same objects, in bus
    // order.
    EXPECT_EQ(menu.car[static_cast<std::size_t>(bus)], &model);
    EXPECT_EQ(model.active_self(), bus == 0);
    for (const char* part : {"Body", "Cab Wheel", "Speedometer", "Wheels", "Door", "Seats", "Designs"})
      ASSERT_NE(model.find(part), nullptr) << "BusModel" << bus << " has no " << part;
    EXPECT_EQ(model.find("Wheels")->child_count(), 6u);
  }
  EXPECT_EQ(MainMenu::carNumber, 0);
  EXPECT_TRUE(shows("Main"));
}

TEST_F(MenuSceneBuildTest, MenuFieldsAreAllAssigned) {
  MainMenu& m = start_menu();
  EXPECT_TRUE(m.Main && m.Level && m.ProfilePanel && m.LoadingADPanel);
  EXPECT_TRUE(m.MenuCherName && m.MenuCountry_Name && m.MenuProfile && m.MenuCountryProfile);
  EXPECT_TRUE(m.totalCoins && m.CoinsCars && m.notEnoughMsg && m.SelectBtn);
  EXPECT_EQ(m.car.size(), 4u);
  EXPECT_EQ(m.CarName.size(), 4u);
  EXPECT_EQ(m.purchase.size(), 3u);
  EXPECT_EQ(m.TopButtonGlow.size(), 3u);
  EXPECT_FALSE(m.Pictures.empty());
  EXPECT_FALSE(m.CountryPictures.empty());
  EXPECT_EQ(find("CarName2").get<cb::Text>()->text, "Coach");
}

TEST_F(MenuSceneBuildTest, FreshInstallShowsTheProfilePanelUntilItIsClosed) {
  start_menu();
  EXPECT_TRUE(shows("ProfilePanel"));
  EXPECT_FALSE(shows("Main"));
  EXPECT_EQ(find("totalCoins").get<cb::Text>()->text, "25000");
  EXPECT_TRUE(press("CloseProfile"));
  EXPECT_FALSE(shows("ProfilePanel"));
  EXPECT_TRUE(shows("Main"));
}

TEST_F(MenuSceneBuildTest, OnlyLevelOneOfEachModeIsOpenOnAFreshInstall) {
  start_menu();
  // Both lists are switched on directly instead of through the menu's buttons, and the frame
  // afterwards gives their level buttons an update before they are read.
  find("Level").set_active(true);
  find("LevelM2").set_active(true);
  engine.frame(1.0 / 60);
  EXPECT_TRUE(find("Level1").get<cb::Button>()->can_click());
  EXPECT_TRUE(find("LevelM2_1").get<cb::Button>()->can_click());
  for (int i = 2; i <= 10; ++i) {
    const std::string name = "Level" + std::to_string(i);
    EXPECT_FALSE(find(name).get<cb::Button>()->can_click()) << name;
    EXPECT_TRUE(find(name).child(0)->active_self()) << name;
    EXPECT_FALSE(find(name).child(1)->active_self()) << name;
  }
  for (int i = 2; i <= 5; ++i)
    EXPECT_FALSE(find("LevelM2_" + std::to_string(i)).get<cb::Button>()->can_click()) << i;
}

TEST_F(MenuSceneBuildTest, SavedProgressOpensLevelsOfItsOwnModeOnly) {
  not_first_run();
  engine.store().SetInt(keys::levels, 3);
  start_menu();
  find("Level").set_active(true);
  find("LevelM2").set_active(true);
  engine.frame(1.0 / 60);
  for (int i = 1; i <= 3; ++i) EXPECT_TRUE(find("Level" + std::to_string(i)).get<cb::Button>()->can_click()) << i;
  EXPECT_FALSE(find("Level4").get<cb::Button>()->can_click());
  // Level4 is closed here just as on a fresh install, yet its two children are the other way
  // round: child 0 off, child 1 on. The children alone therefore do not tell whether a level can
  // be clicked.
  EXPECT_FALSE(find("Level4").child(0)->active_self());
  EXPECT_TRUE(find("Level4").child(1)->active_self());
  // Progress under keys::levels counts for mode one; three open levels there leave mode two at its
  // first.
  EXPECT_FALSE(find("LevelM2_2").get<cb::Button>()->can_click());
}

TEST_F(MenuSceneBuildTest, ThePlayersWayToAModeOneLevelThroughTheMenusButtons) {
  not_first_run();
  // Exactly the price BuyMethod1 takes for bus 1, so the balance ends at 0.
  engine.store().SetInt(keys::coins, 10000);
  start_menu();
  ASSERT_TRUE(press("play"));
  EXPECT_TRUE(shows("CarSelection"));
  EXPECT_FALSE(shows("Main"));
  EXPECT_TRUE(shows("LoadingADPanel"));
  // This time the loading panel covers a change of panels and goes away by itself; the scene stays
  // the same, unlike after a level button.
  engine.run_for(1.0);
  EXPECT_FALSE(shows("LoadingADPanel"));
  EXPECT_EQ(scene_index(), 1);

  ASSERT_TRUE(press("CarNumberIncrease"));
  EXPECT_TRUE(shows("BusModel1"));
  EXPECT_FALSE(shows("BusModel0"));
  EXPECT_FALSE(press("SelectCar"));  // hidden while bus 1 is not owned
  ASSERT_TRUE(press("BuyMethod1"));
  EXPECT_EQ(coins(), 0);
  EXPECT_EQ(MainMenu::carNumber, 1);
  ASSERT_TRUE(press("SelectCar"));
  EXPECT_TRUE(shows("ModeChoice"));
  ASSERT_TRUE(press("ModeOne"));
  EXPECT_TRUE(shows("Level"));
  ASSERT_TRUE(press("Level1"));
  EXPECT_EQ(MainMenu::LevelNumber, 1);
  EXPECT_TRUE(shows("LoadingADPanel"));
  // Still in the menu after 0.65 seconds and in the level after 0.75, which pins the start delay
  // between the two. A change to that delay must keep these figures in step.
  engine.run_for(0.65);
  EXPECT_EQ(scene_index(), 1);
  engine.run_for(0.1);
  EXPECT_EQ(scene_index(), 2);
  // The chosen bus is static, so it outlives the menu scene and is still there once the level has
  // started.
  EXPECT_EQ(MainMenu::carNumber, 1);
}

TEST_F(MenuSceneBuildTest, ModeTwoLevelsStartTheModeTwoScene) {
  not_first_run();
  start_menu();
  ASSERT_TRUE(press("play"));
  ASSERT_TRUE(press("SelectCar"));
  ASSERT_TRUE(press("ModeTwo"));
  EXPECT_TRUE(shows("LevelM2"));
  ASSERT_TRUE(press("LevelM2_1"));
  EXPECT_EQ(MainMenu::LevelNumberM2, 1);
  engine.run_for(0.8);
  EXPECT_EQ(scene_index(), 3);
}

TEST_F(MenuSceneBuildTest, NotEnoughCoinsShowsTheMessageUntilItIsClosed) {
  not_first_run();
  start_menu();
  ASSERT_TRUE(press("Topbtn1"));
  // Stepping down from bus 0 wraps round to the last of the four.
  ASSERT_TRUE(press("CarNumberDecrease"));  // bus 3
  // The press itself succeeds though the purchase is refused, so the outcome is read from the
  // message and from car3 staying 0.
  ASSERT_TRUE(press("BuyMethod3"));
  EXPECT_TRUE(shows("notEnoughMsg"));
  EXPECT_EQ(engine.store().GetInt(keys::car3), 0);
  ASSERT_TRUE(press("CloseMessage"));
  EXPECT_FALSE(shows("notEnoughMsg"));
}

TEST_F(MenuSceneBuildTest, BackFromALevelsListButtonOpensTheModeOneListAlone) {
  not_first_run();
  // This static flag decides which panel the menu opens on, so it has to be set before start_menu.
  cb::Gameplay::levels = true;
  start_menu();
  EXPECT_TRUE(shows("Level"));
  EXPECT_FALSE(shows("Main"));
  EXPECT_FALSE(shows("CarSelection"));
}

TEST_F(MenuSceneBuildTest, TopTabsSwitchPanelsAndGlow) {
  not_first_run();
  MainMenu& m = start_menu();
  ASSERT_TRUE(press("Topbtn2"));
  EXPECT_TRUE(shows("Settings"));
  EXPECT_FALSE(shows("Main"));
  EXPECT_FALSE(m.TopButtonGlow[0]->active_self());
  EXPECT_TRUE(m.TopButtonGlow[2]->active_self());
  ASSERT_TRUE(press("Topbtn0"));
  EXPECT_TRUE(shows("Main"));
  EXPECT_FALSE(shows("Settings"));
}

TEST_F(MenuSceneBuildTest, SettingsSaveTheVolumesAndTheControlScheme) {
  not_first_run();
  start_menu();
  ASSERT_TRUE(press("Topbtn2"));
  engine.frame(1.0 / 60);
  find("MusicSlider").get<cb::Slider>()->set_value(0.25f);
  // The test gives the new value a frame to reach the store and the music. 0.25 is exact in binary
  // and is stored unchanged, so plain equality works.
  engine.frame(1.0 / 60);
  EXPECT_EQ(engine.store().GetFloat(keys::Music), 0.25f);
  EXPECT_EQ(engine.store().GetFloat(keys::Music00), 1.0f);
  EXPECT_EQ(find("MenuMusic").get<cb::SoundSource>()->volume, 0.25f);
  ASSERT_TRUE(press("arrows"));
  EXPECT_EQ(engine.store().GetInt(keys::Steer), 1);
  // The two numberings differ: arrows is saved as 1 under Steer but is control type 0 for the
  // vehicle.
  EXPECT_EQ(cb::VehicleController::mobile_control_type, 0);
  ASSERT_TRUE(press("CloseSettings"));
  EXPECT_TRUE(shows("Main"));
}

TEST_F(MenuSceneBuildTest, SavedVolumesApplyToTheMenuMusicFromTheStart) {
  not_first_run();
  engine.store().SetFloat(keys::Music, 0.4f);
  engine.store().SetFloat(keys::Music00, 1.0f);
  start_menu();
  EXPECT_EQ(find("MenuMusic").get<cb::SoundSource>()->volume, 0.4f);
  EXPECT_TRUE(find("MenuMusic").get<cb::SoundSource>()->is_playing());
}

TEST_F(MenuSceneBuildTest, LinkButtonsOpenTheProjectsPages) {
  not_first_run();
  start_menu();
  ASSERT_TRUE(press("rateus"));
  ASSERT_TRUE(press("more"));
  ASSERT_TRUE(press("policy"));
  // The reference cast throws if the engine holds another kind of opener. The recorder keeps links
  // in the order they were opened, so they must match the three given in SetUp.
  const auto& opened = dynamic_cast<cb::RecordingUrlOpener&>(engine.urls()).opened;
  EXPECT_EQ(opened, (std::vector<std::string>{"https://store.test/citybus", "https://store.test/publisher",
                                              "https://citybus.test/privacy.html"}));
}

TEST_F(MenuSceneBuildTest, ExitAsksFirstAndYesQuits) {
  not_first_run();
  start_menu();
  ASSERT_TRUE(press("Exit"));
  EXPECT_TRUE(shows("QuitPanel"));
  ASSERT_TRUE(press("no"));
  EXPECT_FALSE(shows("QuitPanel"));
  // Quitting is a request the test can read and carry on from: no leaves it unset, and the panel
  // is opened a second time before yes is pressed.
  EXPECT_FALSE(engine.quit_requested());
  ASSERT_TRUE(press("Exit"));
  ASSERT_TRUE(press("yes"));
  EXPECT_TRUE(engine.quit_requested());
}

TEST_F(MenuSceneBuildTest, RegisteredMenuTakesItsLinksFromTheDataFile) {
  // Registers the menu again before it is loaded, in place of the SetUp one with its literal
  // links. The checks below look at the form of each link, not its exact address, so the addresses
  // can change without touching this test.
  cb::scenes::register_menu_scene(engine);
  MainMenu& m = start_menu();
  EXPECT_TRUE(cb::UrlOpener::acceptable(m.links.rateus)) << m.links.rateus;
  EXPECT_TRUE(cb::UrlOpener::acceptable(m.links.more)) << m.links.more;
  EXPECT_TRUE(cb::UrlOpener::acceptable(m.links.policy)) << m.links.policy;
}

}  // namespace
