// End to end: the autoplay driver plays every mode-one level with every bus, through the player's
// inputs only, on the fake clock.

#include "app/level_run.h"
#include "platform/engine.h"
#include "scenes/level_layout.h"
#include "scenes/scene_registry.h"
#include "score/score_card.h"
#include "state/saved_keys.h"

#include <gtest/gtest.h>

#include <tuple>

namespace {

class AutoplayLevels : public ::testing::TestWithParam<std::tuple<int, int>> {};

TEST_P(AutoplayLevels, CompletesTheLevelAndEarnsTheFinishCredit) {
  const auto [level, bus] = GetParam();
  cb::Engine engine;
  const cb::scenes::SceneData data =
      cb::scenes::register_scenes(engine, std::filesystem::path(CITYBUS_SOURCE_DIR) / "data");
  const cb::app::LevelRun run = cb::app::autoplay_level(engine, *data.mode_one, level, bus, nullptr, 50.0);
  EXPECT_TRUE(run.completed) << run.summary;
  EXPECT_EQ(engine.store().GetInt(cb::keys::coins), 5000);
  ASSERT_TRUE(cb::score::ScoreCard::last());
  EXPECT_GE(cb::score::ScoreCard::last()->score.stars, 2) << cb::score::ScoreCard::last_deductions();
}

INSTANTIATE_TEST_SUITE_P(EveryLevelAndBus, AutoplayLevels,
                         ::testing::Combine(::testing::Range(1, 11), ::testing::Range(0, 4)),
                         [](const auto& param_info) {
                           return "Level" + std::to_string(std::get<0>(param_info.param)) + "Bus" +
                                  std::to_string(std::get<1>(param_info.param));
                         });

}  // namespace

namespace {

// Mode two: every level with every bus, waiting out the camera sequences as a player would. The
// tolls and fuel on the way are paid by videos (a fresh profile has no coins), so the finish
// credit is the whole balance.
class AutoplayModeTwoLevels : public ::testing::TestWithParam<std::tuple<int, int>> {};

TEST_P(AutoplayModeTwoLevels, CompletesTheLevelAndEarnsTheFinishCredit) {
  const auto [level, bus] = GetParam();
  cb::Engine engine;
  const cb::scenes::SceneData data =
      cb::scenes::register_scenes(engine, std::filesystem::path(CITYBUS_SOURCE_DIR) / "data");
  const cb::app::LevelRun run = cb::app::autoplay_level(engine, *data.mode_two, level, bus, nullptr, 50.0, 2);
  EXPECT_TRUE(run.completed) << run.summary;
  EXPECT_EQ(engine.store().GetInt(cb::keys::coins), 5000);
  ASSERT_TRUE(cb::score::ScoreCard::last());
  EXPECT_GE(cb::score::ScoreCard::last()->score.stars, 2) << cb::score::ScoreCard::last_deductions();
}

INSTANTIATE_TEST_SUITE_P(EveryLevelAndBus, AutoplayModeTwoLevels,
                         ::testing::Combine(::testing::Range(1, 6), ::testing::Range(0, 4)),
                         [](const auto& param_info) {
                           return "ModeTwoLevel" + std::to_string(std::get<0>(param_info.param)) + "Bus" +
                                  std::to_string(std::get<1>(param_info.param));
                         });

}  // namespace
