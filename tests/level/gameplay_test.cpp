/*
 * Runs the level controller in a small scene and checks what its calls leave behind in the scene,
 * the engine and the static game state. start_level() loads the scene and runs one frame, so the
 * controller has started by the time a test gets its reference; device memory, stored coins and
 * the chosen level and bus are therefore set before it. Scene changes take effect in a later
 * frame. After that the old controller is gone, and a test has to ask game() for the new one.
 */
#include "level/level_scene.h"

#include "level/tool_plaza_controller.h"
#include "state/saved_keys.h"
#include "support/named_rows.h"

#include <glm/gtc/epsilon.hpp>

#include <memory>

using cb::test::LevelSceneTest;

namespace {

class GameplayTest : public LevelSceneTest {
 protected:
  // Replaces the device with one of the given memory size in megabytes. Call it before
  // start_level(), since the view settings are picked when the level starts.
  void set_memory(int mb) {
    auto device = std::make_unique<cb::FakeDevice>();
    device->memory = mb;
    engine.set_device(std::move(device));
  }
};

// --- scene start ---

TEST_F(GameplayTest, InstanceIsSetBeforeAnyStartOfTheScene) {
  // Starts before the controller does.
  struct Probe : cb::Behaviour {
    cb::Gameplay* seen = nullptr;
    // Begins as true, so a probe whose on_start never ran fails the test instead of passing it.
    bool controller_started = true;
    void on_start() override {
      seen = cb::Gameplay::Instance;
      controller_started = seen && seen->started();
    }
  };
  Probe* probe = nullptr;
  // prelude runs before the controller is built, which puts the probe first in the start order.
  prelude = [&](cb::Scene& s) { probe = &s.create("Probe").add<Probe>(); };
  start_level();
  ASSERT_NE(probe, nullptr);
  EXPECT_EQ(probe->seen, &game());
  EXPECT_FALSE(probe->controller_started);
}

TEST_F(GameplayTest, StartPutsTheChosenBusAtTheChosenLevelsStartAndActivatesThatLevel) {
  cb::MainMenu::LevelNumber = 3;
  cb::MainMenu::carNumber = 2;
  cb::Gameplay& g = start_level();
  for (int b = 0; b < 4; ++b) {
    EXPECT_EQ(g.Bus[b]->active_self(), b == 2) << "bus " << b;
    EXPECT_EQ(g.Map_canves[b]->active_self(), b == 2) << "map " << b;
  }
  // Level numbers count from 1 but the list from 0, so level 3 is entry 2.
  for (int l = 0; l < 10; ++l) EXPECT_EQ(g.Level[l]->active_self(), l == 2) << "level " << l + 1;
  EXPECT_TRUE(glm::all(glm::epsilonEqual(g.Bus[2]->position(), g.position[2]->position(), 1e-5f)));
  // A quaternion and its negative describe the same rotation, so the absolute dot product is
  // compared with 1.
  const float same = std::abs(glm::dot(g.Bus[2]->rotation(), g.position[2]->rotation()));
  EXPECT_NEAR(same, 1.0f, 1e-5f);
}

// Every value is first set to something other than what a start leaves, so an untouched one shows
// up.
TEST_F(GameplayTest, StartResetsTheLevelsFlagsButKeepsTheEngineSound) {
  engine.time().time_scale = 0.0;
  cb::MainMenu::mode = 1;
  cb::Gameplay::Speed_2X = 1;
  cb::Gameplay::EngineSoundOn = true;
  cb::Gameplay::full = cb::Gameplay::half = cb::Gameplay::quarter = cb::Gameplay::levels = true;
  engine.time().target_frame_rate = 30;
  // Panel_Open belongs to the controller object, which does not exist before the scene is built;
  // the static values above can be set earlier.
  customise = [](cb::Scene&, cb::Gameplay& g) { g.Panel_Open = 1; };
  cb::Gameplay& g = start_level();
  EXPECT_EQ(engine.time().time_scale, 1.0);
  EXPECT_EQ(cb::MainMenu::mode, 0);
  EXPECT_EQ(cb::Gameplay::Speed_2X, 0);
  // 0 replaces the 30 set above, so the start also drops an earlier frame rate target.
  EXPECT_EQ(engine.time().target_frame_rate, 0);
  EXPECT_EQ(g.Panel_Open, 0);
  EXPECT_FALSE(cb::Gameplay::full || cb::Gameplay::half || cb::Gameplay::quarter || cb::Gameplay::levels);
  EXPECT_TRUE(cb::Gameplay::EngineSoundOn);
}

// One device memory size with the view settings expected from it.
struct TierCase {
  int memory_mb;
  int quality;     // -1: as authored
  float far_clip;  // as authored: 1000
  const char* label;
  bool traffic;
  // Names the row by its memory size, as in 4500Mb. Sizes must not repeat, because GoogleTest
  // rejects duplicate names within a suite.
  std::string row_name() const {
    return std::to_string(memory_mb) + "Mb";
  }
};
CITYBUS_ROWS_PRINT_AS_NAME(TierCase)

class ViewTierTest : public GameplayTest, public ::testing::WithParamInterface<TierCase> {};

TEST_P(ViewTierTest, DeviceMemoryPicksQualityFarClipLabelAndTraffic) {
  const TierCase c = GetParam();
  set_memory(c.memory_mb);
  // Starts from level 5, which no row expects from a tier. Passing false keeps this call out of
  // last_applied_with_expensive, so -1 below means the controller applied no level of its own.
  engine.quality().set_level(5, false);
  cb::Gameplay& g = start_level();
  if (c.quality < 0) {
    EXPECT_EQ(engine.quality().level, 5);
    EXPECT_EQ(engine.quality().last_applied_with_expensive, -1);
  } else {
    EXPECT_EQ(engine.quality().level, c.quality);
    EXPECT_EQ(engine.quality().last_applied_with_expensive, c.quality);  // applied at once
  }
  EXPECT_EQ(g.DrivingCamera->far_clip, c.far_clip);
  EXPECT_EQ(g.memoryfar->text, c.label);
  EXPECT_EQ(g.TRAFFIC->active_self(), c.traffic);
}

// The limits are strict on both sides. Above 6500 the far clip is 500, and 6500 itself falls into
// the next tier with 400. Exactly 4500, 3500 and 2500 match no tier: quality, far clip 1000 and
// the authored label stay, and traffic runs. For example 4501 gives 400, 4500 keeps 1000 and 4499
// gives 150. Traffic is off in the two lowest tiers, at 3499 and below except for exactly 2500.
INSTANTIATE_TEST_SUITE_P(
    Tiers, ViewTierTest,
    ::testing::Values(TierCase{8000, 3, 500, "500", true}, TierCase{6501, 3, 500, "500", true},
                      TierCase{6500, 3, 400, "400", true}, TierCase{5000, 3, 400, "400", true},
                      TierCase{4501, 3, 400, "400", true}, TierCase{4500, -1, 1000, "authored", true},
                      TierCase{4499, 2, 150, "150", true}, TierCase{3501, 2, 150, "150", true},
                      TierCase{3500, -1, 1000, "authored", true}, TierCase{3499, 1, 120, "120", false},
                      TierCase{3000, 1, 120, "120", false}, TierCase{2501, 1, 120, "120", false},
                      TierCase{2500, -1, 1000, "authored", true}, TierCase{2499, 0, 100, "100", false},
                      TierCase{512, 0, 100, "100", false}),
    cb::test::RowName{});

TEST_F(GameplayTest, TrafficStaysAwayForTheWholeLevelOnASmallDevice) {
  set_memory(3000);
  cb::Gameplay& g = start_level();
  // Runs on well past the first frame, so anything that switched traffic back on later would be
  // noticed.
  engine.run_for(2.0);
  EXPECT_FALSE(g.TRAFFIC->active_in_hierarchy());
}

TEST_F(GameplayTest, CoinLabelFollowsTheBalanceEveryFrame) {
  engine.store().SetInt(cb::keys::coins, 1234);
  cb::Gameplay& g = start_level();
  EXPECT_EQ(g.Coins->text, "1234");
  // Changed while the level runs: the label is refreshed by the frame, not only at the start.
  engine.store().SetInt(cb::keys::coins, 0);
  engine.frame(1.0 / 60);
  EXPECT_EQ(g.Coins->text, "0");
}

// --- pause, resume, restart ---

TEST_F(GameplayTest, PauseMutesFreezesTheBusAndSwapsTheHudForThePanelWithoutStoppingTime) {
  cb::Gameplay& g = start_level();
  g.Pause();
  EXPECT_EQ(engine.audio().listener_volume, 0.0f);
  // Since time keeps running, the bus is stopped by making its body kinematic.
  EXPECT_TRUE(body(0).kinematic);
  EXPECT_TRUE(g.PausePanel->active_self());
  EXPECT_FALSE(g.DrivingCanvas->active_self());
  EXPECT_EQ(engine.time().time_scale, 1.0);
  EXPECT_EQ(click().play_count(), 1u);
}

TEST_F(GameplayTest, ResumeUndoesThePauseAndRestoresTimeScaleOne) {
  cb::Gameplay& g = start_level();
  g.Pause();
  // Pause() leaves the time scale at 1, so it is set to 0 by hand to show that Resume() restores
  // it.
  engine.time().time_scale = 0.0;
  g.Resume();
  EXPECT_FALSE(body(0).kinematic);
  EXPECT_EQ(engine.time().time_scale, 1.0);
  EXPECT_EQ(engine.audio().listener_volume, 1.0f);
  EXPECT_FALSE(g.PausePanel->active_self());
  EXPECT_TRUE(g.DrivingCanvas->active_self());
  EXPECT_TRUE(g.PausePanel->get<cb::Animator>()->enabled());
  // One click from Pause() and one from Resume().
  EXPECT_EQ(click().play_count(), 2u);
}

TEST_F(GameplayTest, RestartAfterPauseReloadsTheLevelWithTheListenerBackAtOne) {
  cb::MainMenu::LevelNumber = 4;
  cb::Gameplay& g = start_level();
  g.Pause();
  g.LevelComplete();  // music off, as at the end of a level
  g.Restart();
  // Checked before the next frame: Restart() itself turns the listener and the music back on,
  // without waiting for the new scene.
  EXPECT_EQ(engine.audio().listener_volume, 1.0f);
  EXPECT_TRUE(music().enabled());
  engine.frame(1.0 / 60);
  EXPECT_EQ(level_builds, 2);  // a new scene: `g` went with the old one
  EXPECT_TRUE(game().Level[3]->active_self());
  EXPECT_EQ(engine.audio().listener_volume, 1.0f);
  EXPECT_FALSE(body(0).kinematic);
}

// --- leaving the level ---

TEST_F(GameplayTest, HomeShowsTheLoadingPanelAndReachesTheMenuEvenAtTimeScaleZero) {
  cb::Gameplay& g = start_level();
  // With the time scale at 0 a delay counted in game time would never end, so the wait for the
  // menu has to use unscaled time.
  engine.time().time_scale = 0.0;
  g.home();
  EXPECT_TRUE(g.LoadingADPanel->active_self());
  // Two runs bracket the delay: the level is still active after 1.15 seconds and the menu is there
  // by 1.25.
  engine.run_for(1.15);
  EXPECT_EQ(scene_index(), cb::Gameplay::kLevelScene);
  engine.run_for(0.1);
  EXPECT_EQ(scene_index(), cb::Gameplay::kMenuScene);
  EXPECT_EQ(cb::Gameplay::Instance, nullptr);
}

TEST_F(GameplayTest, NextRaisesTheLevelAndReloadsTheLevelScene) {
  cb::MainMenu::LevelNumber = 4;
  cb::Gameplay& g = start_level();
  g.LevelComplete();
  g.Next();
  EXPECT_EQ(cb::MainMenu::LevelNumber, 5);
  EXPECT_TRUE(g.LoadingADPanel->active_self());
  EXPECT_TRUE(music().enabled());
  EXPECT_EQ(engine.audio().listener_volume, 1.0f);
  // Longer than the delay before the load, so the new level scene has been built and the old g is
  // gone.
  engine.run_for(1.25);
  EXPECT_EQ(level_builds, 2);
  EXPECT_EQ(scene_index(), cb::Gameplay::kLevelScene);
  EXPECT_TRUE(game().Level[4]->active_self());
  EXPECT_FALSE(game().Level[3]->active_self());
}

TEST_F(GameplayTest, NextOnTheLastLevelGoesBackToTheMenu) {
  cb::MainMenu::LevelNumber = 10;
  cb::Gameplay& g = start_level();
  g.Next();
  // Level 10 is the last, so the number is not raised past the end of the level list.
  EXPECT_EQ(cb::MainMenu::LevelNumber, 10);
  EXPECT_TRUE(g.LoadingADPanel->active_self());
  engine.run_for(1.25);
  EXPECT_EQ(scene_index(), cb::Gameplay::kMenuScene);
  EXPECT_EQ(level_builds, 1);
}

TEST_F(GameplayTest, NextM2RaisesTheModeTwoLevelButLoadsNothing) {
  cb::MainMenu::LevelNumberM2 = 3;
  cb::Gameplay& g = start_level();
  g.LevelComplete();
  g.NextM2();
  EXPECT_EQ(cb::MainMenu::LevelNumberM2, 4);
  EXPECT_TRUE(music().enabled());
  // Long enough for a delayed load to have happened. As none does, g stays valid and is used again
  // below.
  engine.run_for(3.0);
  EXPECT_EQ(scene_index(), cb::Gameplay::kLevelScene);
  EXPECT_EQ(level_builds, 1);
  // 10 is the upper limit in mode two as well: another call leaves it there.
  cb::MainMenu::LevelNumberM2 = 10;
  g.NextM2();
  EXPECT_EQ(cb::MainMenu::LevelNumberM2, 10);
}

TEST_F(GameplayTest, LevelsOpensTheMenuOnTheLevelList) {
  cb::Gameplay& g = start_level();
  g.Levels();
  engine.frame(1.0 / 60);
  EXPECT_EQ(scene_index(), cb::Gameplay::kMenuScene);
  // The flag is static, so it survives the scene change and can still be read in the menu; the
  // start of a level clears it.
  EXPECT_TRUE(cb::Gameplay::levels);
}

// --- end of the level ---

TEST_F(GameplayTest, LevelCompleteShowsThePanelAndStopsTheMusic) {
  cb::Gameplay& g = start_level();
  g.LevelComplete();
  EXPECT_TRUE(g.CompletePanel->active_self());
  EXPECT_FALSE(music().enabled());
  EXPECT_FALSE(g.DrivingCanvas->active_self());
  // The bus stays visible on success, whereas LevelFail() removes it.
  EXPECT_TRUE(g.Bus[0]->active_self());
}

TEST_F(GameplayTest, LevelFailShowsThePanelWithTheBusRemoved) {
  cb::MainMenu::carNumber = 1;
  cb::Gameplay& g = start_level();
  g.LevelFail();
  EXPECT_TRUE(g.FailPanel->active_self());
  EXPECT_FALSE(g.Bus[1]->active_self());
  EXPECT_FALSE(music().enabled());
  EXPECT_FALSE(g.DrivingCanvas->active_self());
}

// --- rewarded videos, toll, links ---

TEST_F(GameplayTest, OnlyTheFuelVideoButtonMarksTheNextRewardAsFuel) {
  cb::Gameplay& g = start_level();
  g.ShowRewarded();
  EXPECT_FALSE(cb::ToolPlazaController::justfuel);
  g.ShowRewarded1();
  EXPECT_TRUE(cb::ToolPlazaController::justfuel);
}

TEST_F(GameplayTest, PlazacoinsPaysTheTollThroughTheTollController) {
  cb::ToolPlazaController* toll = nullptr;
  customise = [&](cb::Scene& s, cb::Gameplay& g) {
    // The toll controller sits on bus 0, the bus selected by default.
    toll = &g.Bus[0]->add<cb::ToolPlazaController>();
    toll->Toolpanel = &s.create("Toolpanel");
  };
  engine.store().SetInt(cb::keys::coins, 800);
  cb::Gameplay& g = start_level();
  body(0).kinematic = true;  // held at the booth
  g.Plazacoins();
  // The toll is 500 coins, so 800 becomes 300. Paying also closes the panel and frees the bus.
  EXPECT_EQ(engine.store().GetInt(cb::keys::coins), 300);
  EXPECT_FALSE(toll->Toolpanel->active_self());
  EXPECT_FALSE(body(0).kinematic);
}

TEST_F(GameplayTest, PlazacoinsWithoutATollControllerDoesNothing) {
  engine.store().SetInt(cb::keys::coins, 800);
  start_level().Plazacoins();
  EXPECT_EQ(engine.store().GetInt(cb::keys::coins), 800);
}

TEST_F(GameplayTest, OpenUrlHandsTheLinkToTheOpener) {
  start_level().Open_URL("https://example.org/citybus");
  // The opener records links instead of opening them. The cast gives null for another type, and
  // the assert stops the test before the pointer is used.
  auto* opener = dynamic_cast<cb::RecordingUrlOpener*>(&engine.urls());
  ASSERT_NE(opener, nullptr);
  EXPECT_EQ(opener->opened, (std::vector<std::string>{"https://example.org/citybus"}));
}

TEST_F(GameplayTest, InstanceGoesWithItsScene) {
  start_level().Levels();
  // The old scene, and the controller with it, is destroyed in this frame, and the static pointer
  // must not outlive it.
  engine.frame(1.0 / 60);
  EXPECT_EQ(cb::Gameplay::Instance, nullptr);
}

}  // namespace
