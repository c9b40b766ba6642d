/*
 * Checks how the two level lists dress their buttons from saved progress. Each list reads its own
 * key when the scene loads, so a test stores the count first, calls start(), and compares the look
 * of each button with the expected row. Saved counts outside the valid range are clamped on
 * reading, which is also tested directly on a separate store.
 */
#include "support/engine_fixture.h"

#include "menu/level_lock_images_m2.h"
#include "menu/level_lock_imagess.h"
#include "menu/level_progress.h"
#include "platform/log.h"
#include "platform/ui.h"
#include "state/saved_keys.h"
#include "support/named_rows.h"

#include <string>
#include <vector>

using cb::test::EngineTest;
namespace keys = cb::keys;

namespace {

// What a level button shows; authored: level one open, the others locked.
enum class Look { Open, Marked, Locked, FirstOpen };

class LevelLockImagesTest : public EngineTest {
 protected:
  cb::LevelLockImagess* list = nullptr;
  cb::LevelLockImagesM2* list_m2 = nullptr;


  // The default sizes, ten and five, are the level counts of the two modes. Both lists are built
  // in every test, so one can be checked while the other's progress changes.
  void start(int count = 10, int count_m2 = 5) {
    load([this, count, count_m2](cb::Scene& s) {
      list = &s.create("Levels").add<cb::LevelLockImagess>();
      list->levels = buttons(list->object(), "Level", count);
      list_m2 = &s.create("LevelsM2").add<cb::LevelLockImagesM2>();
      list_m2->LevelsM2 = buttons(list_m2->object(), "LevelM2_", count_m2);
    });
  }
  // Builds buttons in their authored state, with just the first usable, so a later difference
  // comes from the list component. The pointers are returned in level order: index 0 is level one.
  static std::vector<cb::GameObject*> buttons(cb::GameObject& parent, const std::string& prefix, int count) {
    std::vector<cb::GameObject*> out;
    for (int i = 0; i < count; ++i) {
      auto& b = parent.add_child(prefix + std::to_string(i + 1));
      const bool open = i == 0;
      b.add<cb::Image>().set_enabled(open);
      b.add<cb::Button>().set_enabled(open);
      // Lock must be child 0 and Next child 1, because look() finds them by index.
      b.add_child("Lock", !open);
      b.add_child("Next", false);
      out.push_back(&b);
    }
    return out;
  }
  // Reduces the image, the button and both children to one value, so a whole list can be compared
  // at once. An open button needs its image and its button component enabled and both children
  // hidden.
  static Look look(const cb::GameObject& b) {
    const bool usable = b.get<cb::Image>()->enabled() && b.get<cb::Button>()->enabled();
    const bool lock = b.child(0)->active_self();
    const bool next = b.child(1)->active_self();
    if (usable && !lock && !next) return Look::Open;
    if (!usable && !lock && next) return Look::Marked;
    if (!usable && lock && !next) return Look::Locked;
    return Look::FirstOpen;  // anything else is a mix no rule produces
  }
  static std::vector<Look> looks(const std::vector<cb::GameObject*>& list) {
    std::vector<Look> out;
    for (const cb::GameObject* b : list) out.push_back(look(*b));
    return out;
  }
};

// One-letter names keep each expected row readable as a strip of buttons.
constexpr Look O = Look::Open;
constexpr Look M = Look::Marked;
constexpr Look L = Look::Locked;

// A saved count of open levels and the look expected of each of the ten buttons.
struct DressCase {
  int open;
  std::vector<Look> expected;
  std::string row_name() const {
    return std::to_string(open) + "Open";
  }
};
CITYBUS_ROWS_PRINT_AS_NAME(DressCase)

class LevelLockImagesDressTest : public LevelLockImagesTest, public ::testing::WithParamInterface<DressCase> {};

// With a count of 2, levels one and two are open, level three is marked as next and the rest stay
// locked.
TEST_P(LevelLockImagesDressTest, OpensTheFirstLevelsAndMarksTheFirstLockedOne) {
  const DressCase c = GetParam();
  engine.store().SetInt(keys::levels, c.open);
  start();
  EXPECT_EQ(looks(list->levels), c.expected);
}

// Zero differs from one: level one is open in both, but only a count of one marks level two. At
// ten no locked level is left to mark. The smallest int is written as a subtraction because
// 2147483648 does not fit an int literal.
INSTANTIATE_TEST_SUITE_P(
    Dressing, LevelLockImagesDressTest,
    ::testing::Values(DressCase{0, {O, L, L, L, L, L, L, L, L, L}},  // fresh install: only level one
                      DressCase{1, {O, M, L, L, L, L, L, L, L, L}}, DressCase{2, {O, O, M, L, L, L, L, L, L, L}},
                      DressCase{9, {O, O, O, O, O, O, O, O, O, M}}, DressCase{10, {O, O, O, O, O, O, O, O, O, O}},
                      DressCase{14, {O, O, O, O, O, O, O, O, O, O}},  // more than the list holds
                      DressCase{2147483647, {O, O, O, O, O, O, O, O, O, O}},  // a damaged store: no endless loop
                      DressCase{-2147483647 - 1, {O, L, L, L, L, L, L, L, L, L}}),
    cb::test::RowName{});

// The second read returns the same clamped value but adds no log line. The stored number itself is
// left alone, as the last check shows for a count in range.
TEST_F(LevelLockImagesTest, ASavedCountOutsideTheModesRangeIsClampedAndLoggedOnce) {
  cb::KeyValueStore store;
  store.SetInt("levels_clamp_test", 2147483647);
  cb::LogCapture captured;
  EXPECT_EQ(cb::saved_open_levels(store, "levels_clamp_test", 10), 10);
  EXPECT_EQ(cb::saved_open_levels(store, "levels_clamp_test", 10), 10);
  EXPECT_EQ(captured.lines(), std::vector<std::string>{"saved \"levels_clamp_test\" 2147483647 is outside 0 to 10; using 10"});
  store.SetInt("levels_clamp_test", 4);
  EXPECT_EQ(cb::saved_open_levels(store, "levels_clamp_test", 10), 4);
  EXPECT_EQ(store.GetInt("levels_clamp_test"), 4) << "reading never rewrites the store";
}

// The two keys differ only in the case of the first letter; mixing them up would open levels in
// the wrong list.
TEST_F(LevelLockImagesTest, EachListReadsItsOwnModesProgress) {
  engine.store().SetInt(keys::levels, 3);
  start();
  EXPECT_EQ(looks(list->levels), (std::vector<Look>{O, O, O, M, L, L, L, L, L, L}));
  EXPECT_EQ(looks(list_m2->LevelsM2), (std::vector<Look>{O, L, L, L, L}));
}

TEST_F(LevelLockImagesTest, ModeTwoListOpensUpToItsFiveLevels) {
  engine.store().SetInt(keys::Levels, 5);
  start();
  EXPECT_EQ(looks(list_m2->LevelsM2), (std::vector<Look>{O, O, O, O, O}));
  EXPECT_EQ(looks(list->levels), (std::vector<Look>{O, L, L, L, L, L, L, L, L, L}));
}

// With two levels open, index 1 is level two and index 2 is the marked level three. The marked
// button refuses the click, so its action never runs and the count stays at one.
TEST_F(LevelLockImagesTest, OpenedButtonsCanBePressed) {
  engine.store().SetInt(keys::levels, 2);
  int pressed = 0;
  start();
  list->levels[1]->get<cb::Button>()->bind("Levels(2)", [&] { ++pressed; });
  list->levels[2]->get<cb::Button>()->bind("Levels(3)", [&] { ++pressed; });
  EXPECT_TRUE(list->levels[1]->get<cb::Button>()->click());
  EXPECT_FALSE(list->levels[2]->get<cb::Button>()->click());
  EXPECT_EQ(pressed, 1);
}

}  // namespace
