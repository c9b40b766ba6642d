/*
 * Checks how the assets folder is looked up: the candidate list from its three arguments alone,
 * and the search itself against the build tree and a folder chosen at run time.
 */
#include "scenes/assets_dir.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

TEST(AssetsDir, TheChosenFolderThenTheVariableThenTheInstalledPlaceBesideTheExecutable) {
  const auto candidates = cb::scenes::assets_dir_candidates("chosen", "assets", "game/bin/citybus");
  ASSERT_EQ(candidates.size(), 3u);
  EXPECT_EQ(candidates[0], fs::path("chosen"));
  EXPECT_EQ(candidates[1], fs::path("assets"));
  // The path is compared as joined, then normalised to show that it climbs out of bin: game/bin
  // leads to game/share/citybus.
  EXPECT_EQ(candidates[2], fs::path("game/bin") / cb::scenes::installed_assets_from_executable());
  EXPECT_EQ(candidates[2].lexically_normal(), fs::path("game/share/citybus"));
}

TEST(AssetsDir, EmptyInputsAreLeftOutAndTheSourceTreeIsNeverACandidate) {
  EXPECT_TRUE(cb::scenes::assets_dir_candidates("", "", "").empty());
}

TEST(AssetsDir, TheBuildTreeFindsTheProjectsDataFolderBesideItsExecutables) {
  const auto dir = cb::scenes::find_assets_dir();
  ASSERT_TRUE(dir.has_value());
  EXPECT_TRUE(fs::exists(*dir / "links.json"));
}

TEST(AssetsDir, AChosenFolderWinsUntilTheProcessStateIsReset) {
  cb::test::TempDir chosen;
  cb::scenes::choose_assets_dir(chosen.path());
  EXPECT_EQ(cb::scenes::find_assets_dir(), chosen.path().lexically_normal());
  cb::reset_process_state();
  // An empty result passes here too, since an empty optional differs from every path.
  EXPECT_NE(cb::scenes::find_assets_dir(), chosen.path().lexically_normal());
}

}  // namespace
