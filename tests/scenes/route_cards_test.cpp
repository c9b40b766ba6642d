/*
 * Checks the data behind the route cards and the ticks that mark finished routes. Lengths are
 * tested as label text, then the mode one cards are compared with the shipped layouts and,
 * together with the mode two cards, checked for pictures that repeat. The tick test saves its
 * progress value first and then loads a small scene, since the ticks are judged by what is active
 * after loading.
 */
#include "scenes/route_cards.h"

#include "support/engine_fixture.h"
#include "support/named_rows.h"

#include "platform/object.h"
#include "scenes/level_layout.h"
#include "state/saved_keys.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <utility>

namespace cb::scenes {
namespace {

struct LengthCase {
  float metres;
  const char* label;
  // The fraction is cut off, so 300.0f becomes "300Metres". Rows need different whole metres to
  // keep their names apart.
  std::string row_name() const { return std::to_string(static_cast<int>(metres)) + "Metres"; }
};
CITYBUS_ROWS_PRINT_AS_NAME(LengthCase)

class LengthLabel : public ::testing::TestWithParam<LengthCase> {};

TEST_P(LengthLabel, ReadsAsAPlayerWouldSayIt) { EXPECT_EQ(length_label(GetParam().metres), GetParam().label); }

// 612 goes down to 600 and 949 up to 950, as rounding to 50 m gives. From 950 the label changes to
// kilometres with one decimal.
INSTANTIATE_TEST_SUITE_P(Lengths, LengthLabel,
                         ::testing::Values(LengthCase{300.0f, "300 m"}, LengthCase{612.0f, "600 m"},
                                           LengthCase{949.0f, "950 m"}, LengthCase{950.0f, "1.0 km"},
                                           LengthCase{1200.0f, "1.2 km"}, LengthCase{3000.0f, "3.0 km"}),
                         cb::test::RowName{});

TEST(RouteCards, EveryModeOneRouteHasItsOwnNameLookAndItsLayoutsLength) {
  const LevelLayouts layouts =
      load_level_layouts(std::filesystem::path(CITYBUS_SOURCE_DIR) / "data" / "levels" / "mode1.json");
  const std::vector<RouteCard> cards = mode_one_cards(&layouts);
  ASSERT_EQ(cards.size(), static_cast<std::size_t>(kModeOneLevels));
  std::set<std::string> names;
  std::set<std::pair<PictureKind, int>> pictures;  // what the card's picture is drawn from
  for (std::size_t i = 0; i < cards.size(); ++i) {
    EXPECT_EQ(cards[i].number, static_cast<int>(i) + 1);
    EXPECT_FLOAT_EQ(cards[i].length, layouts.levels[i].length);
    EXPECT_GT(cards[i].length, 0.0f);
    names.insert(cards[i].name);
    pictures.insert({cards[i].look, cards[i].variant});
    if (i > 0) {
      EXPECT_NE(cards[i].look, cards[i - 1].look) << "neighbours look alike at " << i + 1;
    }
  }
  // A set drops duplicates, so equal sizes prove that no name, and below no picture, is used
  // twice.
  EXPECT_EQ(names.size(), cards.size());
  EXPECT_EQ(pictures.size(), cards.size());
  EXPECT_EQ(mode_one_cards(nullptr)[0].length, 0.0f);  // no layouts: no length to show
  EXPECT_EQ(mode_two_cards().size(), 5u);
  // Inserted into the set that already holds the mode one pictures, so a repeat within mode two or
  // across the modes fails.
  for (const RouteCard& c : mode_two_cards()) EXPECT_TRUE(pictures.insert({c.look, c.variant}).second) << c.name;
}

class RouteTicksTest : public test::EngineTest {};

TEST_F(RouteTicksTest, TicksTheRoutesAlreadyDriven) {
  // "levels" 4: routes 1 to 3 were completed, route 4 is open and not yet driven.
  engine.store().SetInt(keys::levels, 4);
  std::vector<GameObject*> ticks;
  load([&](Scene& s) {
    auto& list = s.create("List").add<RouteTicks>();
    list.key = std::string(keys::levels);
    // All ten start inactive, so a tick found active was switched on after its creation.
    for (int i = 0; i < 10; ++i) ticks.push_back(&s.create("Done" + std::to_string(i), false));
    list.ticks = ticks;
  });
  for (int i = 0; i < 10; ++i) EXPECT_EQ(ticks[static_cast<std::size_t>(i)]->active_self(), i < 3) << i;
}

}  // namespace
}  // namespace cb::scenes
