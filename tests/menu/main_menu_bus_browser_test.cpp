/*
 * Checks the menu's bus browser: stepping through four buses, showing a price or ownership, and
 * paying from the saved coins. A test writes the saved values it needs, loads the menu through
 * start_menu(), then sets the browsed index and calls MainMenu's methods directly. Two statics
 * carry the state: carNumberdummy is the bus on view, and carNumber is the selected one, which
 * follows only when the bus on view is owned.
 */
#include "menu/menu_scene_fixture.h"
#include "support/named_rows.h"

#include <climits>

using cb::MainMenu;
using cb::test::MenuSceneTest;
namespace keys = cb::keys;

namespace {

// Marks the store as past the first run, so that start_menu() adds no bonus to the balances the
// tests save.
class MainMenuBusTest : public MenuSceneTest {
 protected:
  void SetUp() override {
    MenuSceneTest::SetUp();
    not_first_run();
  }
  int coins() { return engine.store().GetInt(keys::coins); }
  /// Only bus `bus`'s model and name show.
  void expect_shown(const MainMenu& m, int bus) {
    for (int b = 0; b < 4; ++b) {
      EXPECT_EQ(m.car[b]->active_self(), b == bus) << "model " << b;
      EXPECT_EQ(m.CarName[b]->active_self(), b == bus) << "name " << b;
    }
  }
  /// Buy button of bus `bus` (1 to 3) alone shows; 0: none.
  void expect_buy_button(const MainMenu& m, int bus) {
    // Bus b has its button at purchase[b - 1], as bus 0 has none: bus 3 uses purchase[2]. With
    // `bus` 0 the comparison is false throughout, so all three must be hidden.
    for (int b = 1; b < 4; ++b) EXPECT_EQ(m.purchase[b - 1]->active_self(), b == bus) << "buy " << b;
  }
};

struct StepCase {
  int from;
  bool increase;
  int to;
  // gtest needs unique parameter names, and start plus direction gives that: {3, true, 0} becomes
  // From3Up.
  std::string row_name() const { return "From" + std::to_string(from) + (increase ? "Up" : "Down"); }
};
CITYBUS_ROWS_PRINT_AS_NAME(StepCase)

class MainMenuBrowseTest : public MainMenuBusTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(MainMenuBrowseTest, ArrowsStepThroughTheFourBusesAndWrapAround) {
  const StepCase c = GetParam();
  MainMenu& m = start_menu();
  MainMenu::carNumberdummy = c.from;
  // Starting the menu can itself play the click, when it applies a control scheme, so presses are
  // counted from here and not from zero.
  const auto clicks = click().play_count();
  if (c.increase)
    m.CarNumberIncrease();
  else
    m.CarNumberDecrease();
  EXPECT_EQ(MainMenu::carNumberdummy, c.to);
  EXPECT_EQ(click().play_count(), clicks + 1);
  expect_shown(m, c.to);
}

// Both ends wrap: up from 3 gives 0, and down from 0 gives 3.
INSTANTIATE_TEST_SUITE_P(Steps, MainMenuBrowseTest,
                         ::testing::Values(StepCase{0, true, 1}, StepCase{2, true, 3}, StepCase{3, true, 0},
                                           StepCase{0, false, 3}, StepCase{1, false, 0}, StepCase{3, false, 2}),
    cb::test::RowName{});

struct LabelCase {
  int bus;
  const char* label;
  std::string row_name() const { return "Bus" + std::to_string(bus); }
};
CITYBUS_ROWS_PRINT_AS_NAME(LabelCase)

class MainMenuPriceTest : public MainMenuBusTest, public ::testing::WithParamInterface<LabelCase> {};

TEST_P(MainMenuPriceTest, BrowsingABusNotOwnedShowsItsPriceAndKeepsTheSelectedBus) {
  const LabelCase c = GetParam();
  MainMenu& m = start_menu();
  // The rows browse buses 1 to 3, so a selection of 0 lets the last check tell a kept selection
  // from a moved one.
  MainMenu::carNumber = 0;
  MainMenu::carNumberdummy = c.bus;
  m.SelectCar();
  EXPECT_EQ(m.CoinsCars->text, c.label);
  EXPECT_FALSE(m.SelectBtn->active_self());
  expect_buy_button(m, c.bus);
  expect_shown(m, c.bus);
  EXPECT_EQ(MainMenu::carNumber, 0);
}

INSTANTIATE_TEST_SUITE_P(Labels, MainMenuPriceTest,
                         ::testing::Values(LabelCase{1, "10K$"}, LabelCase{2, "15K$"}, LabelCase{3, "20K$"}),
    cb::test::RowName{});

TEST_F(MainMenuBusTest, BrowsingAnOwnedBusSelectsIt) {
  engine.store().SetInt(keys::car2, 1);
  MainMenu& m = start_menu();
  // One step up from 1 lands on the owned bus 2, and the arrow alone must select it.
  MainMenu::carNumberdummy = 1;
  m.CarNumberIncrease();
  EXPECT_EQ(MainMenu::carNumber, 2);
  EXPECT_EQ(m.CoinsCars->text, "Purchased");
  EXPECT_TRUE(m.SelectBtn->active_self());
  expect_buy_button(m, 0);
  m.CarNumberIncrease();  // bus 3, not owned: bus 2 stays selected
  EXPECT_EQ(MainMenu::carNumber, 2);
  m.CarNumberIncrease();  // bus 0 is always owned
  EXPECT_EQ(MainMenu::carNumber, 0);
  EXPECT_EQ(m.CoinsCars->text, "Purchased");
  EXPECT_TRUE(m.SelectBtn->active_self());
}

struct BuyCase {
  int bus;
  int balance;
  bool bought;
  std::string row_name() const { return "Bus" + std::to_string(bus) + "With" + std::to_string(balance); }
};
CITYBUS_ROWS_PRINT_AS_NAME(BuyCase)

class MainMenuBuyTest : public MainMenuBusTest, public ::testing::WithParamInterface<BuyCase> {};

TEST_P(MainMenuBuyTest, BuyingNeedsTheWholePrice) {
  const BuyCase c = GetParam();
  engine.store().SetInt(keys::coins, c.balance);
  MainMenu& m = start_menu();
  MainMenu::carNumberdummy = c.bus;
  // Writing the static calls nothing, so SelectCar() brings the label and buttons in line with the
  // bus before the purchase.
  m.SelectCar();
  m.BuyMethod();
  const int price = MainMenu::price_of(c.bus);
  for (int b = 1; b < 4; ++b)
    EXPECT_EQ(engine.store().GetInt(keys::car(b)), c.bought && b == c.bus ? 1 : 0) << "car" << b;
  if (c.bought) {
    // With 50000 coins and bus 3 at 20000, 30000 must remain.
    EXPECT_EQ(coins(), c.balance - price);
    // This label belongs to the moment of purchase; browsing back to the bus shows "Purchased"
    // instead.
    EXPECT_EQ(m.CoinsCars->text, "Free Now");
    EXPECT_EQ(MainMenu::carNumber, c.bus);
    EXPECT_TRUE(m.SelectBtn->active_self());
    expect_buy_button(m, 0);
    EXPECT_FALSE(m.notEnoughMsg->active_self());
  } else {
    EXPECT_EQ(coins(), c.balance);
    EXPECT_EQ(MainMenu::carNumber, 0);
    EXPECT_TRUE(m.notEnoughMsg->active_self());
    expect_buy_button(m, c.bus);
    EXPECT_FALSE(m.SelectBtn->active_self());
  }
}

// Each price is tried exactly and one coin short. The extremes guard the arithmetic: INT_MAX less
// 20000 leaves 2147463647, while INT_MIN less any price would overflow.
INSTANTIATE_TEST_SUITE_P(Purchases, MainMenuBuyTest,
                         ::testing::Values(BuyCase{1, 10000, true}, BuyCase{1, 9999, false},
                                           BuyCase{2, 15000, true}, BuyCase{2, 14999, false},
                                           BuyCase{3, 20000, true}, BuyCase{3, 19999, false},
                                           BuyCase{3, 50000, true}, BuyCase{3, INT_MAX, true},
                                           BuyCase{1, -1, false}, BuyCase{1, INT_MIN, false}),
    cb::test::RowName{});

TEST_F(MainMenuBusTest, BusZeroIsNeverSold) {
  // Enough for any bus, so unchanged coins show that the index is refused and not the balance.
  engine.store().SetInt(keys::coins, 50000);
  MainMenu& m = start_menu();
  MainMenu::carNumberdummy = 0;
  const auto clicks = click().play_count();
  m.BuyMethod();
  EXPECT_EQ(coins(), 50000);
  EXPECT_FALSE(m.notEnoughMsg->active_self());
  EXPECT_EQ(click().play_count(), clicks + 1);
}

TEST_F(MainMenuBusTest, ABoughtBusShowsAsPurchasedWhenBrowsedAgain) {
  engine.store().SetInt(keys::coins, 10000);
  MainMenu& m = start_menu();
  MainMenu::carNumberdummy = 1;
  m.SelectCar();
  m.BuyMethod();
  // Stepping to bus 2 and back redraws bus 1 from its saved ownership. Bus 2 is not owned, so the
  // selection stays at 1 on the way.
  m.CarNumberIncrease();
  m.CarNumberDecrease();
  EXPECT_EQ(m.CoinsCars->text, "Purchased");
  EXPECT_EQ(MainMenu::carNumber, 1);
  EXPECT_EQ(coins(), 0);
}

}  // namespace
