/*
 * Drives StaticGrid and SweepList directly with hand-placed boxes, without a physics world. The
 * grid tests file boxes under ids with set, ask with another box and compare the reported ids,
 * mostly through found. The kept-answer test compares two ways of asking with each other instead,
 * so it needs the ids in the order they come. The sweep test owns its boxes and lends them to the
 * list through a callback.
 */
#include "platform/broad_phase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <utility>
#include <vector>

namespace cb::physics_detail {
namespace {

// The height is fixed at 0 to 2, so boxes differ only in x and z. With the default half a box is 2
// m wide: box_at(100, 0) spans x from 99 to 101.
Aabb box_at(float x, float z, float half = 1.0f) { return {{x - half, 0.0f, z - half}, {x + half, 2.0f, z + half}}; }

// Sorting makes the expected lists independent of the order in which the grid visits its cells.
// Duplicates are kept on purpose, so an id reported twice fails the comparison.
std::vector<std::uint32_t> found(StaticGrid& grid, const Aabb& query) {
  std::vector<std::uint32_t> ids;
  grid.query(query, [&](std::uint32_t id) { ids.push_back(id); });
  std::sort(ids.begin(), ids.end());
  return ids;
}

using Ids = std::vector<std::uint32_t>;

// Cells of 16 m; a box over more than 64 cells is oversize.
TEST(BroadPhaseGrid, AnOversizeBoxIsFoundFromAnyOfItsCellsAndOnlyOnce) {
  StaticGrid grid(16.0f, 64);
  grid.set(0, {{-800.0f, 0.0f, -800.0f}, {800.0f, 1.0f, 800.0f}});  // 100 x 100 cells: the ground
  grid.set(1, box_at(500.0f, 500.0f));
  EXPECT_EQ(found(grid, box_at(500.0f, 500.0f)), (Ids{0, 1}));
  EXPECT_EQ(found(grid, box_at(-700.0f, 650.0f)), (Ids{0})) << "a far corner of the ground";
  grid.set(2, {{-1.0f, 0.0f, -1.0f}, {std::numeric_limits<float>::infinity(), 1.0f, 1.0f}});
  // Box 2 reaches neither x = -700 nor z = 650, yet it is expected. Oversize boxes are reported to
  // a query wherever it lies, so a result is a candidate and not a proven overlap.
  EXPECT_EQ(found(grid, box_at(-700.0f, 650.0f)), (Ids{0, 2})) << "an endless box is oversize too";
}

TEST(BroadPhaseGrid, ABoxOverSeveralCellsIsReportedOncePerQuery) {
  StaticGrid grid(16.0f, 64);
  grid.set(4, {{-20.0f, 0.0f, -20.0f}, {20.0f, 1.0f, 20.0f}});  // 3 x 3 cells
  EXPECT_EQ(found(grid, {{-40.0f, 0.0f, -40.0f}, {40.0f, 1.0f, 40.0f}}), (Ids{4}));
}

TEST(BroadPhaseGrid, AMovedOrReusedSlotIsFoundOnlyWhereItIsNow) {
  StaticGrid grid(16.0f, 64);
  grid.set(3, box_at(0.0f, 0.0f));
  // Calling set on an id already in use replaces its box, so the old cells must forget the id
  // without an erase in between.
  grid.set(3, box_at(100.0f, 0.0f));  // moved
  EXPECT_EQ(found(grid, box_at(0.0f, 0.0f)), Ids{});
  EXPECT_EQ(found(grid, box_at(100.0f, 0.0f)), (Ids{3}));

  grid.erase(3);
  EXPECT_FALSE(grid.contains(3));
  EXPECT_EQ(grid.size(), 0u);
  EXPECT_EQ(found(grid, box_at(100.0f, 0.0f)), Ids{});
  grid.set(3, box_at(-200.0f, 40.0f));  // the slot reused by another collider
  EXPECT_EQ(grid.size(), 1u);
  EXPECT_EQ(found(grid, box_at(100.0f, 0.0f)), Ids{});
  EXPECT_EQ(found(grid, box_at(-200.0f, 40.0f)), (Ids{3}));

  grid.set(3, {{-800.0f, 0.0f, -800.0f}, {800.0f, 1.0f, 800.0f}});  // grown to oversize
  grid.set(3, box_at(300.0f, 300.0f));                               // and back
  // The query lies inside the former large box and far from the present one, so an id left behind
  // in the oversize list would appear here.
  EXPECT_EQ(found(grid, box_at(-700.0f, -700.0f)), Ids{}) << "left the oversize list";
  EXPECT_EQ(found(grid, box_at(300.0f, 300.0f)), (Ids{3}));
  grid.erase(3);
  grid.erase(3);  // twice is harmless
  EXPECT_EQ(grid.size(), 0u);
}

// A kept answer gives what a fresh query gives, in the same order, after every kind of change to
// the grid and as the asking box moves within and out of its cells.
TEST(BroadPhaseGrid, AKeptAnswerMatchesAFreshQueryThroughChanges) {
  StaticGrid grid(16.0f, 64);
  StaticGrid::Answer kept;
  Aabb asker = box_at(5.0f, 5.0f, 3.0f);
  // Unlike found, this does not sort, because the order of the ids is part of what is compared.
  auto in_order = [&](auto&& ask) {
    std::vector<std::uint32_t> ids;
    ask([&](std::uint32_t id) { ids.push_back(id); });
    return ids;
  };
  // Each step works on the grid, the asker and the kept answer as the steps before left them, so
  // moving or removing a step changes what the later ones test.
  const struct {
    const char* change;
    std::function<void()> apply;
  } steps[] = {
      {"boxes around", [&] {
         for (std::uint32_t id = 0; id < 6; ++id) grid.set(id, box_at(4.0f * static_cast<float>(id), 3.0f, 2.0f));
       }},
      {"nothing", [] {}},
      {"the asker moved within its cells", [&] { asker = box_at(6.0f, 4.0f, 3.0f); }},
      {"a box moved within its cells", [&] { grid.set(1, box_at(5.0f, 4.0f, 2.0f)); }},
      {"a box moved to other cells", [&] { grid.set(2, box_at(40.0f, 3.0f, 2.0f)); }},
      {"a box moved back", [&] { grid.set(2, box_at(8.0f, 3.0f, 2.0f)); }},
      {"a box erased", [&] { grid.erase(0); }},
      {"an oversize box", [&] { grid.set(7, {{-900.0f, 0.0f, -900.0f}, {900.0f, 1.0f, 900.0f}}); }},
      {"the asker moved to other cells", [&] { asker = box_at(30.0f, 30.0f, 3.0f); }},
      {"a new box by the asker", [&] { grid.set(9, box_at(31.0f, 29.0f, 1.0f)); }},
      {"an endless asker", [&] { asker.max.x = std::numeric_limits<float>::infinity(); }},
      {"the asker back", [&] { asker = box_at(6.0f, 4.0f, 3.0f); }},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.change);
    step.apply();
    const auto fresh = in_order([&](auto&& fn) { grid.query(asker, fn); });
    EXPECT_EQ(in_order([&](auto&& fn) { grid.query(asker, kept, fn); }), fresh);
    // Nothing changed since the previous call, so this covers reusing the kept answer, while the
    // call before covers bringing it up to date.
    EXPECT_EQ(in_order([&](auto&& fn) { grid.query(asker, kept, fn); }), fresh) << "asked again";
  }
}

TEST(BroadPhaseGrid, EveryBoxIsStillFoundAfterTheCellTableGrows) {
  StaticGrid grid(16.0f, 64);
  constexpr std::uint32_t kBoxes = 2000;  // far more cells than the table starts with
  for (std::uint32_t id = 0; id < kBoxes; ++id)
    grid.set(id, box_at(static_cast<float>(id % 50) * 40.0f, static_cast<float>(id / 50) * 40.0f));
  EXPECT_EQ(grid.size(), kBoxes);
  for (std::uint32_t id = 0; id < kBoxes; ++id) {
    const Ids ids = found(grid, box_at(static_cast<float>(id % 50) * 40.0f, static_cast<float>(id / 50) * 40.0f));
    ASSERT_EQ(ids, (Ids{id})) << "box " << id;
  }
  // The query spans 19.5 to 20.5 and the nearest boxes end at 1 or start at 39. Those 18.5 m gaps
  // exceed a cell, so even a candidate by shared cell is ruled out.
  EXPECT_EQ(found(grid, box_at(20.0f, 20.0f, 0.5f)), Ids{}) << "between the boxes";
}

TEST(BroadPhaseSweep, OverlappingBodiesPairUpWhateverTheirOrderAndAnErasedOneLeaves) {
  std::vector<Aabb> boxes = {box_at(0.0f, 0.0f), box_at(1.5f, 0.0f), box_at(10.0f, 0.0f), box_at(11.0f, 0.0f)};
  SweepList list;
  // Inserted out of order along x, so the list has to do the ordering itself.
  for (std::uint32_t id : {3u, 1u, 2u, 0u}) list.insert(id);
  auto pairs = [&](float margin) {
    std::vector<std::pair<std::uint32_t, std::uint32_t>> out;
    list.pairs([&](std::uint32_t id) -> const Aabb& { return boxes[id]; }, [](std::uint32_t) { return false; },
               margin, [&](std::uint32_t a, std::uint32_t b) { out.emplace_back(std::min(a, b), std::max(a, b)); });
    std::sort(out.begin(), out.end());
    return out;
  };
  using Pairs = std::vector<std::pair<std::uint32_t, std::uint32_t>>;
  EXPECT_EQ(pairs(0.0f), (Pairs{{0, 1}, {2, 3}}));
  // Only the box changes and the list is not told: it reads boxes through the callback on each
  // call. Box 0 now spans 11 to 13, overlaps box 3 (10 to 12) and just touches box 2 (9 to 11),
  // and touching counts as a pair.
  boxes[0] = box_at(12.0f, 0.0f);  // jumps past the others: the order changes
  EXPECT_EQ(pairs(0.0f), (Pairs{{0, 2}, {0, 3}, {2, 3}}));
  // The widest gap is 8.5 m, from box 1 ending at 2.5 to box 0 starting at 11, so a margin of 10
  // joins all 4 * 3 / 2 = 6 pairs.
  EXPECT_EQ(pairs(10.0f).size(), 6u) << "every pair within the margin";
  list.erase(3);
  EXPECT_EQ(pairs(0.0f), (Pairs{{0, 2}}));
}

}  // namespace
}  // namespace cb::physics_detail
