// The level controller's fuel panel: opening and closing it, the purchases and their refill flags.
#include "level/level_scene.h"

#include "level/fuelbar.h"
#include "state/saved_keys.h"
#include "support/named_rows.h"

#include <climits>

using cb::test::LevelSceneTest;

namespace {

class GameplayFuelTest : public LevelSceneTest {
 protected:
  void SetUp() override {
    LevelSceneTest::SetUp();
    // Only stored here; the scene builder calls it after the standard objects exist, during
    // start_level. A test that wants other objects has to replace it before that call.
    customise = [](cb::Scene& s, cb::Gameplay& g) {
      g.Fuelpanel = &s.create("Fuelpanel", false);
      // A child of the panel, but the tests read active_self, which is the object's own flag and
      // does not depend on the panel being shown.
      g.nocoins = &g.Fuelpanel->add_child("FuelNoCoins", false);
    };
  }
  void set_coins(int coins) { engine.store().SetInt(cb::keys::coins, coins); }
  int coins() { return engine.store().GetInt(cb::keys::coins); }
};

TEST_F(GameplayFuelTest, ThePanelHoldsTheBusInPlaceOfTheHudAndClosingLetsItRoll) {
  cb::Gameplay& g = start_level();
  g.FuelPanelActive();
  EXPECT_EQ(body(0).drag, 2.5f);
  EXPECT_TRUE(g.Fuelpanel->active_self());
  EXPECT_FALSE(g.DrivingCanvas->active_self());
  g.FuelPanelClose();
  // Back to the drag that the level scene gave each bus body, so closing must undo the hold
  // completely.
  EXPECT_EQ(body(0).drag, 0.01f);
  EXPECT_FALSE(g.Fuelpanel->active_self());
  EXPECT_TRUE(g.DrivingCanvas->active_self());
}

struct PurchaseCase {
  const char* name;
  // A pointer to member function, so one test body can run every offer through the same steps.
  void (cb::Gameplay::*buy)();
  float fuel_before;
  int coins_before;
  float fuel_after;
  int coins_after;
  bool full, half, quarter, nocoins;
};
CITYBUS_ROWS_PRINT_AS_NAME(PurchaseCase)

class FuelPurchaseTest : public GameplayFuelTest, public ::testing::WithParamInterface<PurchaseCase> {};

TEST_P(FuelPurchaseTest, ChargesFillsAndRaisesTheMatchingFlag) {
  const PurchaseCase c = GetParam();
  set_coins(c.coins_before);
  cb::Gameplay& g = start_level();
  g.FuelPanelActive();
  // Set after the level has started and the panel is open, so the row's amount is what the
  // purchase sees. The value is static and not tied to this scene.
  cb::fuelbar::health = c.fuel_before;
  (g.*c.buy)();
  EXPECT_EQ(cb::fuelbar::health, c.fuel_after);
  EXPECT_EQ(coins(), c.coins_after);
  EXPECT_EQ(cb::Gameplay::full, c.full);
  EXPECT_EQ(cb::Gameplay::half, c.half);
  EXPECT_EQ(cb::Gameplay::quarter, c.quarter);
  EXPECT_EQ(g.nocoins->active_self(), c.nocoins);
  EXPECT_TRUE(g.Fuelpanel->active_self());  // buying never closes the panel
}

using G = cb::Gameplay;
// The rows sit on both sides of each limit. Fuel100 costs 100 and adds 25 below a level of 70: 69
// becomes 94, while 70 goes straight to 100 rather than 95. Fuel300 costs 300 and adds 50 below
// 45: 44 becomes 94, and 45 becomes 100. Fuel500 fills up from any level tried. One coin short
// changes neither fuel nor coins and shows nocoins. The INT_MIN row needs the balance compared
// before the price is subtracted, since INT_MIN - 300 does not fit in an int.
INSTANTIATE_TEST_SUITE_P(
    Offers, FuelPurchaseTest,
    ::testing::Values(
        PurchaseCase{"Fuel100At70FillsUp", &G::Fuel100, 70, 1000, 100, 900, true, false, false, false},
        PurchaseCase{"Fuel100At69AddsAQuarter", &G::Fuel100, 69, 1000, 94, 900, false, false, true, false},
        PurchaseCase{"Fuel100WithExactly100Coins", &G::Fuel100, 20, 100, 45, 0, false, false, true, false},
        PurchaseCase{"Fuel100With99Coins", &G::Fuel100, 20, 99, 20, 99, false, false, false, true},
        PurchaseCase{"Fuel300At45FillsUp", &G::Fuel300, 45, 1000, 100, 700, true, false, false, false},
        PurchaseCase{"Fuel300At44AddsAHalf", &G::Fuel300, 44, 1000, 94, 700, false, true, false, false},
        PurchaseCase{"Fuel300With299Coins", &G::Fuel300, 44, 299, 44, 299, false, false, false, true},
        PurchaseCase{"Fuel500FillsUpFromEmpty", &G::Fuel500, 0, 500, 100, 0, true, false, false, false},
        PurchaseCase{"Fuel500With499Coins", &G::Fuel500, 3, 499, 3, 499, false, false, false, true},
        PurchaseCase{"Fuel500WithTheLargestBalance", &G::Fuel500, 3, INT_MAX, 100, INT_MAX - 500, true, false, false,
                     false},
        PurchaseCase{"Fuel100WithANegativeBalance", &G::Fuel100, 20, -1, 20, -1, false, false, false, true},
        PurchaseCase{"Fuel300WithTheMostNegativeBalance", &G::Fuel300, 20, INT_MIN, 20, INT_MIN, false, false, false,
                     true}),
    cb::test::RowName{});

TEST_F(GameplayFuelTest, AFuelVideoFillsTheTankWithoutCoins) {
  // Less than the cheapest offer, so a full tank together with an unchanged 40 shows that the
  // video path neither checks nor charges the balance.
  set_coins(40);
  cb::Gameplay& g = start_level();
  cb::fuelbar::health = 4.0f;
  g.AddFuel500fromvedio();
  EXPECT_EQ(cb::fuelbar::health, 100.0f);
  EXPECT_TRUE(cb::Gameplay::full);
  EXPECT_EQ(coins(), 40);
}

TEST_F(GameplayFuelTest, TheRefillFlagsAreClearedWhenALevelStarts) {
  // These are static and outlive a scene, so all three are raised first to make the clearing at
  // level start visible.
  cb::Gameplay::full = cb::Gameplay::half = cb::Gameplay::quarter = true;
  start_level();
  EXPECT_FALSE(cb::Gameplay::full);
  EXPECT_FALSE(cb::Gameplay::half);
  EXPECT_FALSE(cb::Gameplay::quarter);
}

}  // namespace
