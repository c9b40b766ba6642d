// The mode-two scene on its shipped layouts: every level builds with every bus and everything
// wired; the level controller's own rules (quality only, the speed display kept, five levels, the
// level list flag, the level-three opening) and the stop controller's camera sequences, which
// count real time: neither time scale 0 nor the pause panel holds them up.

#include "scenes/mode_two_scene.h"

#include "environment/game_scene.h"
#include "level/fuelbar.h"
#include "level/gameplay.h"
#include "level/mode_two.h"
#include "menu/main_menu.h"
#include "passengers/player_script_mode2.h"
#include "platform/animator.h"
#include "platform/device.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "platform/vehicle_controller.h"
#include "scenes/camera_track.h"
#include "scenes/hud_gauges.h"
#include "state/saved_keys.h"
#include "support/named_rows.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <sstream>

namespace cb::scenes {
namespace {

// The layouts file is read on the first call only. Later calls hand out the same shared pointer,
// and because the layouts are const no test can change them for the tests that follow.
std::shared_ptr<const LevelLayouts> shipped_layouts() {
  static const auto layouts = std::make_shared<const LevelLayouts>(load_level_layouts(
      std::filesystem::path(CITYBUS_SOURCE_DIR) / "data" / "levels" / "mode2.json", LayoutMode::Two));
  return layouts;
}

// Drives the real scene through its statics. stop(), in_level() and drag() look the current
// controller up at each call, so they follow a reload, whereas a reference kept from load()
// belongs to the scene that was running then.
class ModeTwoScene : public ::testing::Test {
 protected:
  void SetUp() override {
    // A menu of one object is enough: the tests that end there look at the build index alone, but
    // Next and Levels need a registered scene to arrive at.
    engine.register_scene(LevelController::kMenuScene, "MainMenu", [](Scene& s) { s.create("MenuRoot"); });
    register_mode_two_scene(engine, layouts);
    // Levels start sunny here: the snow on the cameras is then the mode's own.
    GameScene::random_source = [](int, int) { return 0; };
  }

  // The level and the bus go into the menu's statics before load_scene, since the scene is set up
  // from them. One frame then runs, so each test starts past the first update. A level number out
  // of range is corrected on the way, so LevelNumberM2 can differ from `level` afterwards.
  Mode_Two& load(int level, int bus = 0) {
    MainMenu::LevelNumberM2 = level;
    MainMenu::carNumber = bus;
    engine.load_scene(kModeTwoScene);
    engine.frame(1.0 / 60.0);
    EXPECT_NE(Mode_Two::Instance, nullptr);
    return *Mode_Two::Instance;
  }
  PlayerScriptMode2& stop() { return *PlayerScriptMode2::Instance; }
  /// An object of the running level, by name.
  GameObject& in_level(const std::string& name) {
    // Level numbers start at 1 and the roots at index 0, so level 3 is LevelM2[2]. The search
    // starts from the level's root because a name such as "Finish" occurs in more than one level.
    GameObject* root = Mode_Two::Instance->LevelM2[static_cast<std::size_t>(MainMenu::LevelNumberM2 - 1)];
    GameObject* o = root->find(name);
    EXPECT_NE(o, nullptr) << name;
    return *o;
  }
  // Calls the trigger handler directly with the volume's collider, so no bus has to be driven
  // there and the sequence's clock starts at exactly this call.
  void enter(GameObject& volume) { stop().on_trigger_enter(*volume.get<BoxCollider>()); }
  void leave(GameObject& volume) { stop().on_trigger_exit(*volume.get<BoxCollider>()); }
  // The drag shows whether the bus is held: the tests expect 2.5 while a sequence runs and 0.01
  // once the bus is released.
  float drag() { return Mode_Two::Instance->selected_body()->drag; }
  // Reads the object's own flag and not its parents', so it can turn true while the pause panel is
  // still open.
  bool controls() { return stop().ControlerButtons->active_self(); }
  int scene_index() { return engine.active_scene()->build_index(); }

  std::shared_ptr<const LevelLayouts> layouts = shipped_layouts();
  Engine engine;
};

// Loads each level with each of the four buses in one engine, so a leftover from the previous
// scene would show up as a wrong active flag or a wrong instance in the next.
TEST_F(ModeTwoScene, EveryLevelBuildsWithEveryBusAndEverythingWired) {
  for (int level = 1; level <= kModeTwoLevels; ++level) {
    for (int bus = 0; bus < 4; ++bus) {
      SCOPED_TRACE("level " + std::to_string(level) + ", bus " + std::to_string(bus));
      Mode_Two& game = load(level, bus);
      EXPECT_EQ(MainMenu::mode, 1);
      // Fatal on a wrong size, because the loop below indexes all five roots.
      ASSERT_EQ(game.LevelM2.size(), 5u);
      for (int l = 0; l < 5; ++l) EXPECT_EQ(game.LevelM2[l]->active_self(), l == level - 1) << "level " << l + 1;
      for (int l = 1; l <= 5; ++l) {  // only the played level's traffic drives
        // The traffic is looked up in the whole scene and judged by the hierarchy, so cars that
        // are switched on themselves but sit under an inactive parent count as not driving.
        const GameObject* cars = engine.active_scene()->find("Traffic L" + std::to_string(l));
        ASSERT_NE(cars, nullptr);
        EXPECT_EQ(cars->active_in_hierarchy(), l == level) << "traffic of level " << l;
      }
      for (int b = 0; b < 4; ++b) EXPECT_EQ(game.Bus[b]->active_self(), b == bus) << "bus " << b;
      ASSERT_NE(PlayerScriptMode2::Instance, nullptr);
      // The stop controller is reached through one static pointer, so it must be the one on the
      // selected bus and not one on the three that are switched off.
      EXPECT_EQ(&stop().object(), game.Bus[bus]);
      EXPECT_EQ(PlayerScriptMode2::lvldummycountm2, layouts->levels[level - 1].stop.passengers);
      EXPECT_EQ(stop().Parkm2.size(), 5u);
      // Fatal as well: the first rig is read by index two lines below.
      ASSERT_EQ(stop().m2startcaml.size(), 3u);
      for (GameObject* rig : stop().m2startcaml) EXPECT_NE(rig, nullptr);
      EXPECT_EQ(stop().m2startcaml[0]->child_count(), 3u);
      EXPECT_EQ(stop().roadblock_noti.size(), 2u);
      for (GameObject* o : {stop().Opps, stop().rightarrow, stop().Animals_sounds, stop().WATER, game.Down_panel,
                            game.CompletePanel, game.FailPanel, game.Fuelpanel})
        EXPECT_NE(o, nullptr);
    }
  }
}

// One amount of device memory and the quality level expected for it. A negative quality means that
// the level set before loading must still be there.
struct QualityCase {
  const char* name;
  int memory_mb;
  int quality;  ///< -1: as authored
};
CITYBUS_ROWS_PRINT_AS_NAME(QualityCase)

class ModeTwoQuality : public ModeTwoScene, public ::testing::WithParamInterface<QualityCase> {};

// The device and the starting quality are put in place before load(), as the level controller
// picks the quality while the scene starts.
TEST_P(ModeTwoQuality, SetsTheQualityLevelOnlyAndNeverTheFarClip) {
  // The memory is written before the move, because the pointer is empty once the engine owns the
  // device.
  auto device = std::make_unique<FakeDevice>();
  device->memory = GetParam().memory_mb;
  engine.set_device(std::move(device));
  // No row expects 5 as a chosen level, so finding 5 afterwards proves that the controller left
  // the quality alone. With 4500 MB the row holds -1 and the check is for 5; with 4000 MB it is
  // for 2.
  engine.quality().set_level(5, false);
  load(1);
  EXPECT_EQ(engine.quality().level, GetParam().quality < 0 ? 5 : GetParam().quality);
  const Camera* driving = engine.active_scene()->find("Driving Camera")->get<Camera>();
  // A camera built on the spot supplies the default far clip, so any change made by the level
  // controller would show here.
  EXPECT_FLOAT_EQ(driving->far_clip, Camera{}.far_clip);
}

// The amounts 4500, 3500 and 2500 pin the gaps between the steps, where nothing is set. The others
// give 3, 3, 2, 1 and 0 from the largest to the smallest.
INSTANTIATE_TEST_SUITE_P(Memory, ModeTwoQuality,
                         ::testing::Values(QualityCase{"Mb8000", 8000, 3}, QualityCase{"Mb5000", 5000, 3},
                                           QualityCase{"Mb4500", 4500, -1}, QualityCase{"Mb4000", 4000, 2},
                                           QualityCase{"Mb3500", 3500, -1}, QualityCase{"Mb3000", 3000, 1},
                                           QualityCase{"Mb2500", 2500, -1}, QualityCase{"Mb1024", 1024, 0}),
                         cb::test::RowName{});

// Both flags are raised by hand before the restart, so finding them false shows that the new level
// cleared them. The checks after it use the statics and the new Instance, not `game`, which came
// from the scene before the restart.
TEST_F(ModeTwoScene, TheDoubledSpeedDisplayCarriesOverARestartAndTheLevelFlagsDoNot) {
  Mode_Two& game = load(2);
  game.Speed2X();
  Mode_Two::levelsM2 = true;
  Mode_Two::full = true;
  game.Restart();
  engine.frame(1.0 / 60.0);
  EXPECT_EQ(Mode_Two::Speed_2X, 1);
  EXPECT_FALSE(Mode_Two::levelsM2);
  EXPECT_FALSE(Mode_Two::full);
  EXPECT_EQ(Mode_Two::Instance->Panel_Open, 0);
}

// The level number is checked right after the call and the scene two seconds later, which leaves
// time for the load. On level five the number stays 5 and the menu is loaded instead.
TEST_F(ModeTwoScene, NextOnLevelFourLoadsFiveAndOnFiveGoesBackToTheMenu) {
  load(4).Next();
  EXPECT_EQ(MainMenu::LevelNumberM2, 5);
  engine.run_for(2.0);
  EXPECT_EQ(scene_index(), kModeTwoScene);
  ASSERT_NE(Mode_Two::Instance, nullptr);
  Mode_Two::Instance->Next();
  EXPECT_EQ(MainMenu::LevelNumberM2, 5);
  engine.run_for(2.0);
  EXPECT_EQ(scene_index(), LevelController::kMenuScene);
}

// Each mode has its own level list flag, so mode one's must stay down.
TEST_F(ModeTwoScene, LevelsRaisesTheModeTwoFlagAndLoadsTheMenu) {
  load(3).Levels();
  engine.frame(1.0 / 60.0);
  EXPECT_TRUE(Mode_Two::levelsM2);
  EXPECT_FALSE(Gameplay::levels);
  EXPECT_EQ(scene_index(), LevelController::kMenuScene);
}

// The static itself is rewritten from 9 to 5, not just a local copy. That keeps in_level(), which
// indexes the roots by it, within the five levels.
TEST_F(ModeTwoScene, ALevelNumberOutsideOneToFiveIsBroughtInsideWithALogLine) {
  LogCapture log;
  load(9);
  EXPECT_EQ(MainMenu::LevelNumberM2, 5);
  EXPECT_TRUE(log.contains("Mode_Two: level 9 does not exist; level 5 starts instead"));
  EXPECT_TRUE(Mode_Two::Instance->LevelM2[4]->active_self());
}

// --- the level-three opening ---

TEST_F(ModeTwoScene, LevelThreeOpensOnItsViewForEighteenSecondsThenTheNoticeForTwo) {
  // The capture starts before load() because the expected lines are written while the level
  // starts.
  LogCapture log;
  load(3);
  engine.time().time_scale = 0.0;  // real time: a stopped game clock does not hold it up
  GameObject& view = *stop().m2startcaml[2];
  // Switched on by hand so that finding the sounds off after the view proves that the end of the
  // opening silenced them.
  stop().Animals_sounds->set_active(true);
  EXPECT_TRUE(log.contains("MainMenu.LevelNumberM2"));
  EXPECT_TRUE(log.contains("wait"));
  EXPECT_TRUE(view.active_self());
  EXPECT_FALSE(controls());
  // The waits bracket each change: 17.8 s is just before the view ends at 18, 0.4 more is just
  // after it, 1.7 more (19.9 s) is just before the notice goes at 20, and 0.3 more is just after.
  engine.run_for(17.8);
  EXPECT_TRUE(view.active_self());
  EXPECT_FALSE(controls());
  EXPECT_TRUE(stop().Animals_sounds->active_self());
  engine.run_for(0.4);
  EXPECT_FALSE(view.active_self());
  EXPECT_TRUE(controls());
  EXPECT_FALSE(stop().Animals_sounds->active_self());
  EXPECT_TRUE(stop().roadblock_noti[1]->active_self());
  engine.run_for(1.7);
  EXPECT_TRUE(stop().roadblock_noti[1]->active_self());
  engine.run_for(0.3);
  EXPECT_FALSE(stop().roadblock_noti[1]->active_self());
}

TEST_F(ModeTwoScene, OtherLevelsStartWithTheControlsAndNoOpeningView) {
  for (int level : {1, 2, 4, 5}) {
    load(level);
    EXPECT_TRUE(controls()) << level;
    EXPECT_FALSE(stop().m2startcaml[2]->active_self()) << level;
  }
}

// --- the level-one road block ---

TEST_F(ModeTwoScene, TheRoadBlockHandsTheControlsBackAfterSixteenPointEightSecondsEvenWhilePaused) {
  // The waits add up from the moment the volume is entered: 0.9, 2.9, 7.9, 12.9, 16.7 and 16.9 s.
  // The last two lie on either side of the end at 16.8 s, so changing one wait shifts all the
  // checks after it.
  Mode_Two& game = load(1);
  GameObject& volume = in_level("Road Block Volume");
  GameObject& rig = *stop().m2startcaml[0];
  // The rig's children are taken by position: child 0 is the camera that moves, and child 2
  // carries the animator and the track that time the movement. Reordering them in the layout would
  // break these lookups.
  auto& animator = *rig.child(2)->get<Animator>();
  auto& track = *rig.child(2)->get<CameraTrack>();
  enter(volume);
  EXPECT_TRUE(stop().Opps->active_self());
  EXPECT_FALSE(controls());
  EXPECT_FLOAT_EQ(drag(), 2.5f);
  // The volume switches itself off on entry, so passing it again cannot start the sequence a
  // second time.
  EXPECT_FALSE(volume.active_self());
  engine.run_for(0.9);
  EXPECT_FALSE(stop().Opps->active_self());
  EXPECT_TRUE(rig.child(0)->active_self());
  EXPECT_FALSE(rig.child(1)->active_self());
  EXPECT_FALSE(animator.enabled());
  game.Pause();  // the pause panel holds the bus, not the sequence
  engine.run_for(2.0);
  EXPECT_TRUE(animator.enabled());
  const glm::vec3 early = rig.child(0)->position();
  engine.run_for(5.0);
  EXPECT_GT(track.elapsed(), 4.5);
  EXPECT_GT(glm::length(rig.child(0)->position() - early), 5.0f) << "the block camera moves";
  engine.run_for(5.0);  // 12.9 s
  EXPECT_TRUE(stop().roadblock_noti[0]->active_self());
  engine.run_for(3.8);  // 16.7 s
  EXPECT_FALSE(controls());
  EXPECT_FALSE(stop().rightarrow->active_self());
  engine.run_for(0.2);  // 16.9 s
  EXPECT_TRUE(controls());
  EXPECT_TRUE(stop().rightarrow->active_self());
  EXPECT_FALSE(stop().roadblock_noti[0]->active_self());
  EXPECT_FALSE(rig.child(0)->active_self());
  EXPECT_FALSE(rig.child(1)->active_self()) << "hidden for good";
  EXPECT_FALSE(animator.enabled());
  EXPECT_FLOAT_EQ(drag(), 0.01f);
  game.Resume();
  // The parents count here, unlike in controls(): after Resume the buttons must really be on
  // screen, not just switched on themselves.
  EXPECT_TRUE(stop().ControlerButtons->active_in_hierarchy());
}

// --- the objective line reads mode two's own state ---

TEST_F(ModeTwoScene, TheObjectiveLineFollowsModeTwosEngineRoadBlockAndStop) {
  Mode_Two& game = load(1);
  GameObject* card = engine.active_scene()->find("Objective Card");
  ASSERT_NE(card, nullptr);
  const Text* line = card->get_in_children<Text>();
  ASSERT_NE(line, nullptr);
  // A hidden card counts as an empty line, because the text object may still hold the last
  // objective while the card is off.
  auto objective = [&] { return card->active_self() ? line->text : std::string(); };
  EXPECT_EQ(objective(), "Start the engine");
  game.Engine();
  engine.run_for(0.1);
  ASSERT_TRUE(Mode_Two::EngineSoundOn);
  EXPECT_EQ(objective(), "Drive to the bus stop") << "the engine runs, whatever mode one's flag says";
  // From here the checks fall at about 0.1, 2.1, 13.1 and 17.1 s of the road-block sequence:
  // before the block camera, during it, during the notice, and after the end at 16.8 s.
  enter(in_level("Road Block Volume"));
  engine.run_for(0.1);
  EXPECT_EQ(objective(), "Road blocked ahead");
  engine.run_for(2.0);
  EXPECT_EQ(objective(), "") << "the block camera shows the way";
  engine.run_for(11.0);  // the road-block notice is up
  EXPECT_EQ(objective(), "Road blocked ahead");
  engine.run_for(4.0);  // the controls are back
  EXPECT_EQ(objective(), "Drive to the bus stop");
  // Both flags are set by hand in place of driving the bus into the stop; the line asks for the
  // doors once both are true.
  stop().stay1 = stop().stay2 = true;
  engine.run_for(0.1);
  EXPECT_EQ(objective(), "Open the doors");
  stop().doorOpen();
  engine.run_for(0.1);
  EXPECT_EQ(objective(), "Passengers boarding 0/" + std::to_string(PlayerScriptMode2::lvldummycountm2));
}

TEST_F(ModeTwoScene, TheFuelGaugeWarnsByTheTankAsInModeOne) {
  load(2);
  GameObject* gauge = engine.active_scene()->find("FuelGauge");
  ASSERT_NE(gauge, nullptr);
  engine.run_for(0.1);
  EXPECT_EQ(gauge->get<Image>()->color, HudGauges::kFuelFull);
  fuelbar::health = 8.0f;  // under a tenth of the tank
  engine.run_for(0.05);
  // Compared as three components, so the alpha of the gauge does not matter.
  EXPECT_EQ(glm::vec3(gauge->get<Image>()->color), glm::vec3(HudGauges::kFuelEmpty));
}

// --- the level-two flight ---

TEST_F(ModeTwoScene, TheFlightShowsItsRigFromTwoToTwentyFourSecondsAtTimeScaleZero) {
  // The checks fall at 1.9, 2.1, 13.1, 23.9 and 24.1 s after the volume is entered, so each change
  // at 2 and 24 s is caught within 0.1 s on either side while the game clock stands still.
  load(2);
  engine.time().time_scale = 0.0;
  GameObject& volume = in_level("Flight Volume");
  GameObject& rig = *stop().m2startcaml[1];
  enter(volume);
  EXPECT_FALSE(controls());
  EXPECT_FLOAT_EQ(drag(), 2.5f);
  EXPECT_FALSE(volume.active_self());
  engine.run_for(1.9);
  EXPECT_FALSE(rig.active_self());
  engine.run_for(0.2);
  EXPECT_TRUE(rig.active_self());
  // Taken just after the rig appears; the camera must be more than 50 units from here 11 s later.
  const glm::vec3 start = rig.child(0)->position();
  engine.run_for(11.0);
  EXPECT_GT(glm::length(rig.child(0)->position() - start), 50.0f) << "midway the camera is far along the route";
  engine.run_for(10.8);  // 23.9 s
  EXPECT_TRUE(rig.active_self());
  EXPECT_FALSE(controls());
  engine.run_for(0.2);
  EXPECT_FALSE(rig.active_self());
  EXPECT_TRUE(controls());
  EXPECT_FLOAT_EQ(drag(), 0.01f);
}

// --- Skip on the scripted views ---

// Everything a sequence can leave behind: which objects are active, the bus's drag and every
// saved key.
std::string scene_state(Engine& engine) {
  // One fact goes on each line, so two runs can be compared as plain text and a mismatch points at
  // the object or key that differs.
  std::ostringstream out;
  std::map<const GameObject*, int> order;
  // Each object is written with its full path, as in "Root/Child/Leaf on", which tells objects of
  // the same name under different parents apart. Its own flag is recorded, so a change under an
  // inactive parent is caught too.
  engine.active_scene()->for_each([&](GameObject& o) {
    std::string path = o.name();
    for (const GameObject* p = o.parent(); p; p = p->parent()) path = p->name() + "/" + path;
    out << path << (o.active_self() ? " on\n" : " off\n");
  });
  // The drag is left out when no level controller exists.
  if (Mode_Two::Instance) out << "drag " << Mode_Two::Instance->selected_body()->drag << "\n";
  for (const KeyInfo& k : saved_key_catalogue()) {
    if (k.type == ValueType::Integer) out << k.text << "=" << engine.store().GetInt(k.text) << "\n";
    if (k.type == ValueType::Float) out << k.text << "=" << engine.store().GetFloat(k.text) << "\n";
    if (k.type == ValueType::String) out << k.text << "=" << engine.store().GetString(k.text) << "\n";
  }
  return out.str();
}

struct SkipCase {
  const char* name;
  int level;
  const char* volume;  ///< the sequence's volume; none for the opening, which starts the level
  double length;       ///< real seconds from its start to its end
};

class ModeTwoSkip : public ModeTwoScene, public ::testing::WithParamInterface<SkipCase> {
 protected:
  // Plays the level's sequence, skipping it `skip_at` seconds in (or never), and returns the
  // scene's state `until` seconds after the sequence began.
  std::string play(double skip_at, double until) {
    const SkipCase& c = GetParam();
    Mode_Two& game = load(c.level);
    game.Engine();
    if (c.volume) enter(in_level(c.volume));
    GameObject* skip = engine.active_scene()->find("SkipSequence");
    GameObject* caption = engine.active_scene()->find("Caption Card");
    // The function returns a string, so a fatal assertion cannot be used here; the failure is
    // recorded and the next line leaves by hand before either pointer is used.
    EXPECT_TRUE(skip && caption);
    if (!skip || !caption) return "";
    engine.run_for(0.1);
    EXPECT_TRUE(caption->active_in_hierarchy()) << "the caption says what the view shows";
    EXPECT_FALSE(engine.active_scene()->find("Cabin")->active_self()) << "the cabin is put away under the view";
    EXPECT_TRUE(engine.active_scene()->find("Engine")->active_in_hierarchy()) << "the engine can be started meanwhile";
    // A negative `skip_at` means the sequence is waited out. Otherwise it must be above 2 s, since
    // the button is still hidden before that.
    if (skip_at >= 0.0) {
      engine.run_for(1.8 - 0.1);
      EXPECT_FALSE(skip->active_self()) << "Skip waits 2 s";
      engine.run_for(skip_at - 1.8);
      EXPECT_TRUE(skip->active_in_hierarchy());
      EXPECT_TRUE(skip->get<Button>()->click());
      engine.run_for(0.5);
      EXPECT_FALSE(caption->active_self()) << "the view is over";
      EXPECT_TRUE(engine.active_scene()->find("Cabin")->active_self());
      // Subtracts what has already run so that both branches stop at the same moment. For the road
      // block, skipped at 2.3 s, this is 24.8 - 2.3 - 0.5 = 22 s.
      engine.run_for(until - skip_at - 0.5);
    } else {
      engine.run_for(until - 0.1);
    }
    return scene_state(engine);
  }
};

TEST_P(ModeTwoSkip, SkipLeavesTheSceneAndTheSavedKeysAsWaitingItOut) {
  // Past the notices that follow a view too (the opening's 2 s, the detour's direction).
  const double until = GetParam().length + 8.0;
  // Both runs load the level afresh and are read at the same time after the start. For the flight
  // that is 24 + 8 = 32 s, and the skip comes at 2.3 s, shortly after the button appears.
  const std::string waited = play(-1.0, until);
  const std::string skipped = play(2.3, until);
  EXPECT_EQ(skipped, waited);
  // play() returns an empty string when the button or the caption is missing, and two empty
  // strings would compare equal. This line makes sure a real state, with the controls back, was
  // compared.
  EXPECT_NE(waited.find("ControlerButtons on"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Views, ModeTwoSkip,
                         ::testing::Values(SkipCase{"RoadBlock", 1, "Road Block Volume", 16.8},
                                           SkipCase{"Flight", 2, "Flight Volume", 24.0},
                                           SkipCase{"Opening", 3, nullptr, 18.0}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(ModeTwoScene, SkipRunsTheRoadBlocksRemainingStepsInOrder) {
  load(1);
  enter(in_level("Road Block Volume"));
  engine.run_for(2.5);
  ASSERT_TRUE(engine.active_scene()->find("SkipSequence")->get<Button>()->click());
  // The remaining waits are gone: the notice comes and goes, then the controls and the arrow.
  bool notice_seen = false;
  // Steps one frame at a time because the notice may be up for a single frame, which a longer run
  // would miss. Ten frames are the limit; the loop ends as soon as the controls are back.
  for (int i = 0; i < 10 && !controls(); ++i) {
    engine.frame(1.0 / 60.0);
    notice_seen = notice_seen || stop().roadblock_noti[0]->active_self();
  }
  EXPECT_TRUE(notice_seen);
  EXPECT_TRUE(controls());
  EXPECT_TRUE(stop().rightarrow->active_self());
  EXPECT_FLOAT_EQ(drag(), 0.01f);
  EXPECT_EQ(stop().sequence(), PlayerScriptMode2::Sequence::None);
}

// --- the volumes along the road ---

TEST_F(ModeTwoScene, LeavingAHighwayGivesBusZeroTorque650AndTheOthersKeepTheirs) {
  // Bus 1 is selected, yet bus 0 is checked as well: the highway changes the buses that are
  // switched off too.
  Mode_Two& game = load(2, 1);
  GameObject& highway = in_level("Highway");
  enter(highway);
  EXPECT_FLOAT_EQ(game.Bus[0]->get<VehicleController>()->engine_torque, 1200.0f);
  EXPECT_FLOAT_EQ(game.Bus[1]->get<VehicleController>()->max_speed, 70.0f);
  leave(highway);
  // The top speed returns to 45 on all four buses, while the torque differs by bus: bus 0 goes
  // from 1200 on the highway to 650 off it, and buses 1 and 2 end at 800 and 1200.
  for (int b = 0; b < 4; ++b) EXPECT_FLOAT_EQ(game.Bus[b]->get<VehicleController>()->max_speed, 45.0f) << b;
  EXPECT_FLOAT_EQ(game.Bus[0]->get<VehicleController>()->engine_torque, 650.0f);
  EXPECT_FLOAT_EQ(game.Bus[1]->get<VehicleController>()->engine_torque, 800.0f);
  EXPECT_FLOAT_EQ(game.Bus[2]->get<VehicleController>()->engine_torque, 1200.0f);
}

// The bus and the driving canvas must go off together with the panel coming up, so nothing can be
// driven behind it.
TEST_F(ModeTwoScene, TheRiverFailsTheLevelWithTheModeTwoFailurePanel) {
  Mode_Two& game = load(2);
  enter(in_level("River Left"));
  EXPECT_TRUE(game.FailPanel->active_self());
  EXPECT_FALSE(game.selected_bus()->active_self());
  EXPECT_FALSE(game.DrivingCanvas->active_self());
}

TEST_F(ModeTwoScene, TheWaterEffectPlaysWhileTheBusIsOnTheBridge) {
  load(5);
  GameObject& deck = in_level("Deck");
  // Checked before entering, so a wrong tag in the layout is reported apart from an effect that
  // fails to start.
  EXPECT_EQ(deck.tag(), "ON_WATER");
  enter(deck);
  EXPECT_TRUE(stop().WATER->active_self());
  leave(deck);
  EXPECT_FALSE(stop().WATER->active_self());
}

TEST_F(ModeTwoScene, SnowStartsOnTheDrivingAndThePickUpCamera) {
  LogCapture log;
  load(4);
  GameObject* snow = stop().myCamera->child(0);
  // The pick-up camera sits one level deeper than the driving one, hence the second child(0). The
  // names are checked next, so a changed order of children is noticed.
  GameObject* pick_snow = stop().pickcam->child(0)->child(0);
  EXPECT_EQ(snow->name(), "Snow");
  EXPECT_EQ(pick_snow->name(), "Snow");
  // Holds because the fixture's random source returns 0 and the level starts sunny; otherwise the
  // snow might already be on.
  EXPECT_FALSE(snow->active_self());
  enter(in_level("Snow Volume"));
  EXPECT_TRUE(snow->active_self());
  EXPECT_TRUE(pick_snow->active_self());
  EXPECT_TRUE(log.contains("snow start "));
}

// Level five is the counterpart: its finish completes the level in the same way but must leave the
// sounds on. They are switched on by hand in both levels, so the difference comes from the finish
// alone.
TEST_F(ModeTwoScene, TheAnimalsFallSilentAtTheFinishOfLevelThreeOnly) {
  for (int level : {3, 5}) {
    load(level);
    stop().Animals_sounds->set_active(true);
    stop().boarded = true;  // the passengers are aboard: the finish counts
    enter(in_level("Finish"));
    EXPECT_TRUE(PlayerScriptMode2::complete) << level;
    EXPECT_EQ(stop().Animals_sounds->active_self(), level != 3) << level;
  }
}

// The volume is entered one frame after loading, while the opening view is still up, and the
// sounds must start even then.
TEST_F(ModeTwoScene, TheAnimalVolumeStartsTheAnimalSounds) {
  load(3);
  enter(in_level("Animal Sound Volume"));
  EXPECT_TRUE(stop().Animals_sounds->active_self());
}

}  // namespace
}  // namespace cb::scenes
