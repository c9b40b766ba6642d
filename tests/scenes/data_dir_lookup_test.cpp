/*
 * Checks the order of the data folder candidates, what is left of them when both inputs are empty,
 * and that the search finds the project's folder.
 */
#include "scenes/data_dir_lookup.h"

#include <gtest/gtest.h>

namespace {

TEST(DataDirLookupTest, AssetsVariableFirstThenBesideAndAboveTheExecutable) {
  const auto candidates = cb::scenes::data_dir_candidates("assets", "game/bin/citybus");
  ASSERT_GE(candidates.size(), 3u);
  EXPECT_EQ(candidates[0], std::filesystem::path("assets"));
  // Paths compare element by element without normalising, so the .. has to stay in the candidate;
  // game/data would not match.
  EXPECT_EQ(candidates[1], std::filesystem::path("game/bin/../data"));
  EXPECT_EQ(candidates[2], std::filesystem::path("game/bin/../../data"));
}

TEST(DataDirLookupTest, EmptyInputsAreLeftOut) {
  const auto candidates = cb::scenes::data_dir_candidates("", "");
  for (const auto& c : candidates) EXPECT_NE(c, std::filesystem::path("data"));
  EXPECT_LE(candidates.size(), 1u);  // at most the source tree's
}

TEST(DataDirLookupTest, FindsTheProjectsDataFolder) {
  const auto dir = cb::scenes::find_data_dir();
  ASSERT_TRUE(dir.has_value());
  EXPECT_TRUE(std::filesystem::exists(*dir / "links.json"));
}

}  // namespace
