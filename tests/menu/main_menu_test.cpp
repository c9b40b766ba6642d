/*
 * Checks the main menu apart from its bus browser: what a scene start does with saved data, what a
 * frame does with a pending reward, and what the buttons lead to. A test prepares the store and
 * the statics, calls start_menu() to load the scene and run one frame, then calls button methods
 * and advances the engine by frames or seconds. Saved keys outlast both a scene load and a process
 * restart, while statics such as showAd outlast only the scene load, and several tests depend on
 * that difference.
 */
#include "menu/menu_scene_fixture.h"

#include "level/gameplay.h"
#include "platform/process_state.h"
#include "platform/vehicle_controller.h"
#include "support/named_rows.h"

#include <climits>

using cb::MainMenu;
using cb::test::MenuSceneTest;
namespace keys = cb::keys;

namespace {

// The store is left as on a fresh install. A test that wants neither bonus nor profile panel must
// call not_first_run() before start_menu(), because the start reads those flags.
class MainMenuTest : public MenuSceneTest {
 protected:
  int coins() { return engine.store().GetInt(keys::coins); }
};

// --- scene start ---

TEST_F(MainMenuTest, FreshInstallOpensTheDriverProfileWithTheBonusAndTheSteeringWheel) {
  MainMenu& m = start_menu();
  EXPECT_TRUE(m.ProfilePanel->active_self());
  EXPECT_FALSE(m.Main->active_self());
  EXPECT_EQ(coins(), 25000);
  EXPECT_EQ(m.totalCoins->text, "25000");
  // The steering wheel has a different number in each place: 0 as the saved Steer, 2 in the
  // vehicle package and 1 as Control.
  EXPECT_EQ(engine.store().GetInt(keys::Steer), 0);
  EXPECT_EQ(cb::VehicleController::mobile_control_type, 2);
  EXPECT_EQ(engine.store().GetInt(keys::Control), 1);
  // These two flags are what not_first_run() writes by hand. Once set, they keep later starts from
  // repeating the panel and the bonus.
  EXPECT_EQ(engine.store().GetInt(keys::GetInfo), 1);
  EXPECT_EQ(engine.store().GetInt(keys::onceOnce), 1);
}

TEST_F(MainMenuTest, SecondStartGivesNeitherTheBonusNorTheProfilePanelAgain) {
  start_menu();
  cb::reset_process_state();  // as after a restart of the game: statics gone, saved data kept
  MainMenu& m = start_menu();
  EXPECT_FALSE(m.ProfilePanel->active_self());
  EXPECT_TRUE(m.Main->active_self());
  // A bonus paid on both starts would make this 50000.
  EXPECT_EQ(coins(), 25000);
  EXPECT_EQ(m.totalCoins->text, "25000");
}

TEST_F(MainMenuTest, TheFirstRunBonusOnABalanceNearTheLimitSaturatesInsteadOfWrapping) {
  // Only 3647 below the int limit, so adding the 25000 bonus without a check would overflow.
  engine.store().SetInt(keys::coins, 2147480000);
  MainMenu& m = start_menu();
  EXPECT_EQ(coins(), 2147483647);
  MainMenu::showAd = true;  // a rewarded video on top: still held at the limit
  engine.run_for(0.1);
  EXPECT_EQ(coins(), 2147483647);
  EXPECT_EQ(m.totalCoins->text, "2147483647");
}

TEST_F(MainMenuTest, StartResetsTimeScaleVolumeAndAPendingReward) {
  // Without this the first-run bonus would hide whether the pending reward had been paid.
  not_first_run();
  engine.store().SetInt(keys::coins, 100);
  engine.time().time_scale = 0.0;
  engine.audio().listener_volume = 0.0f;
  MainMenu::showAd = true;  // a reward paid out in a level, applied there
  start_menu();
  // Gives a leftover reward several frames in which to be credited; the balance would then be 3100
  // instead of 100.
  engine.run_frames(3);
  EXPECT_EQ(engine.time().time_scale, 1.0);
  EXPECT_EQ(engine.audio().listener_volume, 1.0f);
  EXPECT_FALSE(MainMenu::showAd);
  EXPECT_EQ(coins(), 100);
}

struct BadgeCase {
  int complete;  // "User_Profile"
  int picture;   // "UserProfile"
  int flag;      // "CountryProfile"
  const char* name;
  const char* country;
  const char* shown_picture;
  const char* shown_flag;
  std::string row_name() const { return "Complete" + std::to_string(complete) + "Picture" + std::to_string(picture) + "Flag" + std::to_string(flag); }
};
CITYBUS_ROWS_PRINT_AS_NAME(BadgeCase)

class MainMenuBadgeTest : public MainMenuTest, public ::testing::WithParamInterface<BadgeCase> {};

TEST_P(MainMenuBadgeTest, DriverBadgeShowsTheProfileOnlyOnceItIsComplete) {
  const BadgeCase c = GetParam();
  not_first_run();
  // The name, country and indexes are saved in each row, so this flag alone decides whether they
  // replace the authored badge.
  engine.store().SetInt(keys::User_Profile, c.complete);
  engine.store().SetString(keys::UserName, "Asha");
  engine.store().SetString(keys::CountryName, "Kenya");
  engine.store().SetInt(keys::UserProfile, c.picture);
  engine.store().SetInt(keys::CountryProfile, c.flag);
  MainMenu& m = start_menu();
  EXPECT_EQ(m.MenuCherName->text, c.name);
  EXPECT_EQ(m.MenuCountry_Name->text, c.country);
  EXPECT_EQ(m.MenuProfile->sprite, c.shown_picture);
  EXPECT_EQ(m.MenuCountryProfile->sprite, c.shown_flag);
}

// The fixture lists two pictures and three flags, so picture 1 and flag 2 are the last valid
// indexes. The first row saves those same indexes but leaves the profile incomplete, and the
// authored badge must stay.
INSTANTIATE_TEST_SUITE_P(
    Badges, MainMenuBadgeTest,
    ::testing::Values(BadgeCase{0, 1, 2, "authored name", "authored country", "authored picture", "authored flag"},
                      BadgeCase{1, 1, 2, "Asha", "Kenya", "driver1", "flag2"},
                      // An index outside the sprite list shows the first sprite.
                      BadgeCase{1, 7, -1, "Asha", "Kenya", "driver0", "flag0"},
                      BadgeCase{1, INT_MAX, INT_MIN, "Asha", "Kenya", "driver0", "flag0"}),
    cb::test::RowName{});

TEST_F(MainMenuTest, ComingBackFromALevelsListButtonOpensTheModeOneList) {
  not_first_run();
  // Set before the load, since the start reads it to choose between the main panel and the list.
  cb::Gameplay::levels = true;
  MainMenu& m = start_menu();
  EXPECT_FALSE(m.Main->active_self());
  EXPECT_TRUE(m.Level->active_self());
  // The start uses the flag up; left set, it would open the list again on the next load of the
  // menu.
  EXPECT_FALSE(cb::Gameplay::levels);
}

// Tells a row to leave Steer out of the store altogether, which is a different case from saving an
// odd number such as -5.
constexpr int kMissing = -1000;

struct SchemeCase {
  int steer;         // saved "Steer", or kMissing
  int control_type;  // the vehicle package's scheme after the start; 7: untouched
  int control;       // "Control" after the start
  // The click sound is built with the scene, so this is the total since the load: one when a
  // scheme is applied, none when the saved value matches no scheme.
  std::uint64_t clicks;
  std::string row_name() const { return steer == kMissing ? std::string("SteerUnsaved") : "Steer" + std::to_string(steer); }
};
CITYBUS_ROWS_PRINT_AS_NAME(SchemeCase)

class MainMenuSchemeTest : public MainMenuTest, public ::testing::WithParamInterface<SchemeCase> {};

TEST_P(MainMenuSchemeTest, StartAppliesTheSavedControlScheme) {
  const SchemeCase c = GetParam();
  not_first_run();
  if (c.steer != kMissing) engine.store().SetInt(keys::Steer, c.steer);
  // The start writes 2 or 0 here, so a 7 found afterwards means that no scheme was applied.
  cb::VehicleController::mobile_control_type = 7;
  start_menu();
  EXPECT_EQ(cb::VehicleController::mobile_control_type, c.control_type);
  EXPECT_EQ(engine.store().GetInt(keys::Control), c.control);
  EXPECT_EQ(click().play_count(), c.clicks);
}

// An unsaved Steer acts like 0. The values 2 and -5 match no scheme, so the vehicle package keeps
// its 7 and Control, never saved, reads as 0.
INSTANTIATE_TEST_SUITE_P(Schemes, MainMenuSchemeTest,
                         ::testing::Values(SchemeCase{kMissing, 2, 1, 1}, SchemeCase{0, 2, 1, 1},
                                           SchemeCase{1, 0, 2, 1}, SchemeCase{2, 7, 0, 0},
                                           SchemeCase{-5, 7, 0, 0}),
    cb::test::RowName{});

TEST_F(MainMenuTest, SchemeButtonsSaveTheChoiceAndApplyIt) {
  not_first_run();
  MainMenu& m = start_menu();
  // Arrows come first because the start has already applied the steering wheel, so pressing that
  // first would change nothing to observe.
  m.arrows();
  EXPECT_EQ(engine.store().GetInt(keys::Steer), 1);
  EXPECT_EQ(engine.store().GetInt(keys::Control), 2);
  EXPECT_EQ(cb::VehicleController::mobile_control_type, 0);
  m.steeering();
  EXPECT_EQ(engine.store().GetInt(keys::Steer), 0);
  EXPECT_EQ(engine.store().GetInt(keys::Control), 1);
  EXPECT_EQ(cb::VehicleController::mobile_control_type, 2);
}

// --- every frame ---

TEST_F(MainMenuTest, RewardedVideoInTheMenuAddsThreeThousandOnceOnTheNextFrame) {
  not_first_run();
  engine.store().SetInt(keys::coins, 500);
  MainMenu& m = start_menu();
  MainMenu::showAd = true;  // the facade's reward hook, between frames
  engine.frame(1.0 / 60);
  EXPECT_EQ(coins(), 3500);
  EXPECT_FALSE(MainMenu::showAd);
  EXPECT_EQ(m.totalCoins->text, "500");  // the label is written before the credit
  // Were the flag not cleared by the first credit, these five frames would raise the balance to
  // 18500.
  engine.run_frames(5);
  EXPECT_EQ(coins(), 3500);
  EXPECT_EQ(m.totalCoins->text, "3500");
}

TEST_F(MainMenuTest, RewardPaidOutInALevelIsNeverCreditedOnReturn) {
  not_first_run();
  engine.store().SetInt(keys::coins, 500);
  // The reward must be raised while a level is active, so that no menu frame can credit it. The
  // static then survives the load back into the menu, whose start has to drop it before a frame
  // turns 500 into 3500.
  engine.load_scene(2);
  engine.frame(1.0 / 60);
  MainMenu::showAd = true;  // a toll or fuel reward in the level
  engine.load_scene(1);
  engine.run_frames(10);
  EXPECT_EQ(coins(), 500);
}

// --- buttons ---

TEST_F(MainMenuTest, LevelButtonsRecordTheLevelOfTheirMode) {
  not_first_run();
  MainMenu& m = start_menu();
  const auto clicks = click().play_count();
  // The two modes get different numbers, so a button that writes the other mode's level is caught.
  m.Levels(7);
  m.LevelsM2(3);
  EXPECT_EQ(MainMenu::LevelNumber, 7);
  EXPECT_EQ(MainMenu::LevelNumberM2, 3);
  EXPECT_EQ(click().play_count(), clicks + 2);
}

struct WordCase {
  const char* word;
  int scene;  // build index after 1 s of real time
  bool quit;
  const char* link;  // nullptr: none opened
  std::string row_name() const { return "Word_" + std::string(word); }
};
CITYBUS_ROWS_PRINT_AS_NAME(WordCase)

class MainMenuWordTest : public MainMenuTest, public ::testing::WithParamInterface<WordCase> {};

TEST_P(MainMenuWordTest, MenuSelectionClicksThenActsOnItsWordOnly) {
  const WordCase c = GetParam();
  not_first_run();
  MainMenu& m = start_menu();
  const auto clicks = click().play_count();
  m.MenuSelection(c.word);
  // Checked before time runs on, because click() looks up the Menu object and the level scenes
  // that "play" and "playM2" load have none.
  EXPECT_EQ(click().play_count(), clicks + 1);
  // Longer than the 0.7 s that a start word waits before its scene loads; checked at once, the
  // index would still be 1.
  engine.run_for(1.0);
  EXPECT_EQ(scene_index(), c.scene);
  EXPECT_EQ(engine.quit_requested(), c.quit);
  if (c.link) {
    // Stops the test here if nothing was opened, since the next line reads the first entry.
    ASSERT_EQ(urls().opened.size(), 1u);
    EXPECT_EQ(urls().opened[0], c.link);
  } else {
    EXPECT_TRUE(urls().opened.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Words, MainMenuWordTest,
                         ::testing::Values(WordCase{"play", 2, false, nullptr},
                                           WordCase{"playM2", 3, false, nullptr},
                                           WordCase{"yes", 1, true, nullptr},
                                           WordCase{"rateus", 1, false, "https://store.test/citybus"},
                                           WordCase{"more", 1, false, "https://store.test/publisher"},
                                           WordCase{"policy", 1, false, "https://citybus.test/privacy.html"},
                                           // Comparison is exact and case-sensitive; anything else only clicks.
                                           WordCase{"Play", 1, false, nullptr},
                                           WordCase{"play ", 1, false, nullptr}, WordCase{"", 1, false, nullptr},
                                           WordCase{"quit", 1, false, nullptr},
                                           WordCase{"PlayM2", 1, false, nullptr}),
    cb::test::RowName{});

TEST_F(MainMenuTest, AnEmptyLinkOpensNothing) {
  not_first_run();
  // The hook runs at the end of the scene's build, so it has to be set before start_menu() and can
  // overwrite the links put there.
  customise = [](cb::Scene&, MainMenu& m) { m.links.policy.clear(); };
  MainMenu& m = start_menu();
  m.MenuSelection("policy");
  EXPECT_TRUE(urls().opened.empty());
}

TEST_F(MainMenuTest, OpenUrlOpensOnlyWebLinks) {
  not_first_run();
  MainMenu& m = start_menu();
  m.Open_URL("https://citybus.test/news");
  m.Open_URL("javascript:alert(1)");
  m.Open_URL("file:///etc/passwd");
  // Three calls but one opening: the javascript and file links were dropped.
  ASSERT_EQ(urls().opened.size(), 1u);
  EXPECT_EQ(urls().opened[0], "https://citybus.test/news");
}

TEST_F(MainMenuTest, TopButtonHighlightsItsGlowAlone) {
  not_first_run();
  MainMenu& m = start_menu();
  // The fixture starts with glow 0 on, so this also shows that the previous glow is switched off.
  m.Topbtn(2);
  EXPECT_FALSE(m.TopButtonGlow[0]->active_self());
  EXPECT_FALSE(m.TopButtonGlow[1]->active_self());
  EXPECT_TRUE(m.TopButtonGlow[2]->active_self());
  m.Topbtn(5);  // no such tab: every glow off
  for (cb::GameObject* glow : m.TopButtonGlow) EXPECT_FALSE(glow->active_self());
}

TEST_F(MainMenuTest, RewardedButtonWithoutAFacadeDoesNothing) {
  not_first_run();
  MainMenu& m = start_menu();
  m.ShowRewarded();
  // A reward is credited by a frame, so the balance means something only after a few have run.
  engine.run_frames(3);
  EXPECT_EQ(coins(), 0);
}

// --- loading-advert sequences (real time) ---

struct SequenceCase {
  const char* word;
  int scene;
  std::string row_name() const { return word; }
};
CITYBUS_ROWS_PRINT_AS_NAME(SequenceCase)

class MainMenuSequenceTest : public MainMenuTest, public ::testing::WithParamInterface<SequenceCase> {};

TEST_P(MainMenuSequenceTest, StartWordLoadsItsLevelSceneAfterSevenTenthsOfRealTimeEvenAtTimeScaleZero) {
  const SequenceCase c = GetParam();
  not_first_run();
  MainMenu& m = start_menu();
  // Must follow start_menu(), because the start sets the time scale back to 1.
  engine.time().time_scale = 0.0;
  m.MenuSelection(c.word);
  // The two runs bracket the 0.7 s wait: still in the menu at 0.65 s, in the level by 0.75 s.
  engine.run_for(0.65);
  EXPECT_EQ(scene_index(), 1);
  engine.run_for(0.1);
  EXPECT_EQ(scene_index(), c.scene);
  // The scene index cannot show a scene loaded twice; the fixture's counters can.
  EXPECT_EQ(mode_one_loads + mode_two_loads, 1);
}

INSTANTIATE_TEST_SUITE_P(Sequences, MainMenuSequenceTest,
                         ::testing::Values(SequenceCase{"play", 2}, SequenceCase{"playM2", 3}),
    cb::test::RowName{});

TEST_F(MainMenuTest, PlayShowsTheLoadingPanelForAnInterstitialAndStaysInTheMenu) {
  not_first_run();
  MainMenu& m = start_menu();
  engine.time().time_scale = 0.0;
  // Calling play() is not the same as sending the word "play": it shows the panel for a while but
  // loads no level.
  m.play();
  EXPECT_TRUE(m.LoadingADPanel->active_self());
  engine.run_for(0.75);
  EXPECT_TRUE(m.LoadingADPanel->active_self());
  // Brings the total to 0.85 s, so the panel must close between 0.75 s and here, even with the
  // time scale at zero.
  engine.run_for(0.1);
  EXPECT_FALSE(m.LoadingADPanel->active_self());
  // Runs well past the wait of a start word, so a level load set off by play() would have happened
  // by now.
  engine.run_for(1.0);
  EXPECT_EQ(scene_index(), 1);
  EXPECT_EQ(mode_one_loads + mode_two_loads, 0);
}

}  // namespace
