/*
 * Checks how ui_runs() cuts a UI vertex batch into runs, each with a first vertex, a count and a
 * flag for drawing without the texture. The rows build batches from squares, and the result must
 * match the expected runs and cover the batch end to end.
 */
#include "app/window/ui_runs.h"
#include "support/named_rows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace cb::app {
namespace {

struct V {
  float x, y, mode;
};

// A square of `side` pixels as two triangles in `mode`.
void square(std::vector<V>& v, float side, float mode) {
  // Six vertices a square, which is why the expected firsts and counts are multiples of 6.
  v.insert(v.end(), {{0, 0, mode}, {side, 0, mode}, {side, side, mode}, {0, 0, mode}, {side, side, mode}, {0, side, mode}});
}

struct RunCase {
  const char* name;
  std::vector<std::pair<float, float>> squares;  // side, mode
  std::vector<UiRun> expected;
};
CITYBUS_ROWS_PRINT_AS_NAME(RunCase)

class UiRuns : public ::testing::TestWithParam<RunCase> {};

TEST_P(UiRuns, DrawsBigPlainStretchesWithoutTheTextureInOrder) {
  std::vector<V> v;
  for (const auto& [side, mode] : GetParam().squares) square(v, side, mode);
  const std::vector<UiRun> runs = ui_runs(v);
  ASSERT_EQ(runs.size(), GetParam().expected.size());
  std::size_t next = 0;
  for (std::size_t i = 0; i < runs.size(); ++i) {
    EXPECT_EQ(runs[i].solid, GetParam().expected[i].solid) << "run " << i;
    EXPECT_EQ(runs[i].first, GetParam().expected[i].first) << "run " << i;
    EXPECT_EQ(runs[i].count, GetParam().expected[i].count) << "run " << i;
    EXPECT_EQ(runs[i].first, next) << "runs cover the batch in order, without gaps";
    next = runs[i].first + runs[i].count;
  }
  // The last run has to end at the batch's end, so no vertex is left out; an empty batch gives 0.
  EXPECT_EQ(next, v.size());
}

// Mode 0 is plain. One 20-pixel square (400 square pixels) stays in the textured run beside it,
// while three 40-pixel ones in a row (4800) form a run of their own.
INSTANTIATE_TEST_SUITE_P(
    Batches, UiRuns,
    ::testing::Values(RunCase{"Empty", {}, {}},
                      RunCase{"OneBigPanel", {{200, 0}}, {{true, 0, 6}}},
                      RunCase{"OnlyText", {{10, 2}, {10, 2}}, {{false, 0, 12}}},
                      RunCase{"SmallPlainStaysWithItsNeighbours", {{10, 2}, {20, 0}, {10, 1}}, {{false, 0, 18}}},
                      RunCase{"BigPlainBetweenTexts", {{10, 2}, {100, 0}, {10, 2}}, {{false, 0, 6}, {true, 6, 6}, {false, 12, 6}}},
                      RunCase{"ManySmallPlainAddUp", {{40, 0}, {40, 0}, {40, 0}, {10, 1}}, {{true, 0, 18}, {false, 18, 6}}},
                      RunCase{"PlainThatIsTooSmallFirst", {{20, 0}, {10, 1}, {100, 0}}, {{false, 0, 12}, {true, 12, 6}}}),
    cb::test::RowName{});

}  // namespace
}  // namespace cb::app
