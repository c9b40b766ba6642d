// The upgrade shop, the camera views and the drivers of the built garage.

#include "garage/garage_fixture.h"

#include "garage/car_specs.h"
#include "garage/garage_catalogue.h"
#include "platform/pose_animator.h"
#include "support/named_rows.h"

#include <climits>
#include <map>
#include <optional>
#include <vector>

namespace cb::test {
namespace {

// Plays through the upgrade shop, the camera views and the driver list by pressing the buttons of
// a built garage, then reads back the saved keys, labels, sounds and animator flags. Upgrade tests
// usually save levels and prices first, open the garage on one bus, switch to the upgrades tab and
// press a row. Level and price live in separate keys per bus, and both are brought into range when
// shown or sold, while a refused sale leaves them as saved. Driver hiring draws on the same coin
// balance but refuses with a message instead of a sound.
class UpgradeShop : public GarageTest {
 protected:
  // A row object is named after its button with Row added; child 0 is the level label and child 1
  // the price label.
  Text& label(const char* row, int child) {
    return *find(std::string(row) + "Row").child(static_cast<std::size_t>(child))->get<Text>();
  }
  // Taking the sounds also empties the list, so each call returns only what was played since the
  // last one.
  std::vector<std::string> one_shots() { return shop_sound().take_one_shots(); }
};

TEST_F(UpgradeShop, AFreshBusShowsLevelZeroForFreeAndTheFirstStepCostsNothing) {
  open_garage(0, 0);
  press("GarageTab_UPGRADES");
  for (const char* row : {"EngineUpgrade", "NitroUpgrade", "HandlingUpgrade", "SpeedUpgrade"}) {
    EXPECT_EQ(label(row, 0).text, "Lvl 0") << row;
    EXPECT_EQ(label(row, 1).text, "$0") << row;
  }
  press("EngineUpgrade");
  EXPECT_EQ(key("LvlEngine0"), 1);
  // The price key holds the cost of the next step, not of the one just bought: the free step
  // stores 1000.
  EXPECT_EQ(key("priceEngine0"), 1000);
  EXPECT_EQ(label("EngineUpgrade", 0).text, "Lvl 1");
  EXPECT_EQ(label("EngineUpgrade", 1).text, "$1000");
  EXPECT_EQ(text("youHave"), "$0");
  EXPECT_EQ(one_shots(), std::vector<std::string>{"upgrade"});
}

TEST_F(UpgradeShop, TheLadderToMaxOnBusTwoLeavesTheOtherBusesAlone) {
  open_garage(2, 45000);  // 0 + 1000 + ... + 9000
  press("GarageTab_UPGRADES");
  // The ten steps cost 0, 1000 and so on up to 9000, which uses up the 45000 coins exactly.
  for (int step = 0; step < 10; ++step) press("SpeedUpgrade");
  EXPECT_EQ(key("LvlSpeed2"), 10);
  EXPECT_EQ(key(keys::coins), 0);
  EXPECT_EQ(label("SpeedUpgrade", 0).text, "Lvl 10");
  EXPECT_EQ(label("SpeedUpgrade", 1).text, "Max");
  EXPECT_EQ(text("youHave"), "$0");
  // Drops the ten upgrade sounds so that the next check sees only the refused press.
  one_shots();
  // With plenty of coins, the refusal can only come from the level being at the top.
  set_key(keys::coins, 50000);
  press("SpeedUpgrade");
  EXPECT_EQ(one_shots(), std::vector<std::string>{"error"});
  EXPECT_EQ(key(keys::coins), 50000);
  for (int bus : {0, 1, 3})
    for (auto u : {garage::Upgrade::Engine, garage::Upgrade::Nitro, garage::Upgrade::Handling, garage::Upgrade::Speed}) {
      // HasKey is used because GetInt would read a missing key and a stored 0 alike.
      EXPECT_FALSE(engine.store().HasKey(garage::level_key(u, bus))) << bus;
      EXPECT_FALSE(engine.store().HasKey(garage::price_key(u, bus))) << bus;
    }
}

TEST_F(UpgradeShop, OneCoinBelowThePricePlaysTheErrorAndChangesNothing) {
  set_key("LvlHandle0", 4);
  set_key("priceHandle0", 4000);
  open_garage(0, 3999);
  press("GarageTab_UPGRADES");
  EXPECT_EQ(label("HandlingUpgrade", 0).text, "Lvl 4");
  EXPECT_EQ(label("HandlingUpgrade", 1).text, "$4000");
  press("HandlingUpgrade");
  EXPECT_EQ(one_shots(), std::vector<std::string>{"error"});
  EXPECT_EQ(key("LvlHandle0"), 4);
  EXPECT_EQ(key(keys::coins), 3999);
  // A refused upgrade is told by the error sound alone; the message panel stays closed.
  EXPECT_FALSE(active("GarageNotEnoughMsg"));
}

TEST_F(UpgradeShop, EachBusCardShowsItsOwnLevelsAndBars) {
  set_key("LvlNitro1", 10);
  set_key("LvlNitro3", 2);
  set_key("priceNitro3", 2000);
  open_garage(1);
  press("GarageTab_UPGRADES");
  EXPECT_TRUE(active("BusFigures1"));
  EXPECT_FALSE(active("BusFigures0"));
  EXPECT_EQ(label("NitroUpgrade", 1).text, "Max");
  auto* card = find("BusFigures1").get<CarSpecs>();
  // The bar's length is its horizontal scale, taken straight from the card's figure.
  EXPECT_EQ(card->top->local_scale(), glm::vec3(card->topValue, 1.0f, 1.0f));
}

// --- hostile saved levels and prices: held to the ladder's range before any arithmetic ---

struct HostileUpgrade {
  const char* name;
  int coins;
  std::optional<int> level, price;  // as saved before the garage opens; none: missing
  const char* card_level;           // the row's labels as the garage opens
  const char* card_price;
  bool bought;
  int coins_after;
  // After a refused sale these equal the saved values even when out of range: level 11 stays 11
  // though the label says Lvl 10.
  int level_after, price_after;  // the saved keys afterwards
  const char* label_price;       // the price label afterwards
};
CITYBUS_ROWS_PRINT_AS_NAME(HostileUpgrade)

class UpgradeShopHostile : public UpgradeShop, public ::testing::WithParamInterface<HostileUpgrade> {};

TEST_P(UpgradeShopHostile, NeverPaysThePlayerOverflowsOrSellsPastTheTop) {
  const HostileUpgrade& c = GetParam();
  // A row without a value leaves the key missing, which is a different start from saving 0.
  if (c.level) set_key("LvlEngine0", *c.level);
  if (c.price) set_key("priceEngine0", *c.price);
  open_garage(0, c.coins);
  press("GarageTab_UPGRADES");
  EXPECT_EQ(label("EngineUpgrade", 0).text, c.card_level);
  EXPECT_EQ(label("EngineUpgrade", 1).text, c.card_price);
  press("EngineUpgrade");
  EXPECT_EQ(one_shots(), std::vector<std::string>{c.bought ? "upgrade" : "error"});
  EXPECT_EQ(key(keys::coins), c.coins_after);
  EXPECT_EQ(key("LvlEngine0"), c.level_after);
  EXPECT_EQ(key("priceEngine0"), c.price_after);
  EXPECT_EQ(label("EngineUpgrade", 1).text, c.label_price);
  if (c.bought) {
    EXPECT_EQ(text("youHave"), "$" + std::to_string(c.coins_after));
  }
  EXPECT_FALSE(active("GarageNotEnoughMsg"));
}

// A sale holds the price to 0 to 10000, takes it from the coins, and stores the held price plus
// 1000, again capped at 10000. MostNegativePrice: INT_MIN is held to 0, 100 coins stay 100, level
// 3 becomes 4 and the next price is 1000. LargestPriceForTheLastStep: INT_MAX is held to 10000,
// the coins drop to 0 and level 9 becomes 10, so the label reads Max although the key holds 10000.
INSTANTIATE_TEST_SUITE_P(
    SavedValues, UpgradeShopHostile,
    ::testing::Values(
        // A negative price counts as the free first step: the balance must not grow past its limit.
        HostileUpgrade{"LargestBalanceAndANegativePrice", INT_MAX, 0, -1000000, "Lvl 0", "$0", true, INT_MAX, 1, 1000,
                       "$1000"},
        HostileUpgrade{"MostNegativePrice", 100, 3, INT_MIN, "Lvl 3", "$0", true, 100, 4, 1000, "$1000"},
        HostileUpgrade{"PriceMinusOne", 100, 3, -1, "Lvl 3", "$0", true, 100, 4, 1000, "$1000"},
        // The largest price is the ladder's top; the next price stays there.
        HostileUpgrade{"LargestPriceOnTheLargestBalance", INT_MAX, 3, INT_MAX, "Lvl 3", "$10000", true, INT_MAX - 10000,
                       4, 10000, "$10000"},
        HostileUpgrade{"LargestPriceOneCoinShort", 9999, 3, INT_MAX, "Lvl 3", "$10000", false, 9999, 3, INT_MAX,
                       "$10000"},
        HostileUpgrade{"LargestPriceForTheLastStep", 10000, 9, INT_MAX, "Lvl 9", "$10000", true, 0, 10, 10000, "Max"},
        // Levels below 0 count as 0, above the top as the top (sold out).
        HostileUpgrade{"LevelMinusFive", 0, -5, std::nullopt, "Lvl 0", "$0", true, 0, 1, 1000, "$1000"},
        HostileUpgrade{"MostNegativeLevel", 0, INT_MIN, 0, "Lvl 0", "$0", true, 0, 1, 1000, "$1000"},
        HostileUpgrade{"LevelEleven", 50000, 11, 3000, "Lvl 10", "Max", false, 50000, 11, 3000, "Max"},
        HostileUpgrade{"LargestLevel", INT_MAX, INT_MAX, -1000000, "Lvl 10", "Max", false, INT_MAX, INT_MAX, -1000000,
                       "Max"},
        // A negative balance pays nothing but a free step, and is not rewritten by it.
        HostileUpgrade{"NegativeBalanceAndAFreeStep", -5, std::nullopt, std::nullopt, "Lvl 0", "$0", true, -5, 1, 1000,
                       "$1000"},
        HostileUpgrade{"NegativeBalanceAndAPrice", INT_MIN, 2, 2000, "Lvl 2", "$2000", false, INT_MIN, 2, 2000,
                       "$2000"}),
    RowName{});

TEST_F(UpgradeShop, TheSecondGarageSellsTheSameHeldStep) {
  // Taking this raw price from a balance of INT_MAX would overflow; held to 0, it leaves the
  // balance as it is.
  set_key("priceEngine0", -1000000);
  open_garage(0, INT_MAX);
  paint_shop().EngineUpgrade();
  EXPECT_EQ(key(keys::coins), INT_MAX);
  EXPECT_EQ(key("LvlEngine0"), 1);
  EXPECT_EQ(key("priceEngine0"), 1000);
}

TEST_F(UpgradeShop, TheBusCardShowsHostileSavedValuesAsTheShopSellsThem) {
  set_key("LvlNitro2", -5);
  set_key("priceNitro2", INT_MIN);
  set_key("LvlHandle2", INT_MAX);
  set_key("LvlSpeed2", 4);
  // Level 4 is below the top, so the card shows a price, held to $10000. The handling row is at
  // the top and shows Max whatever its price.
  set_key("priceSpeed2", INT_MAX);
  open_garage(2);
  press("GarageTab_UPGRADES");
  EXPECT_EQ(label("NitroUpgrade", 0).text, "Lvl 0");
  EXPECT_EQ(label("NitroUpgrade", 1).text, "$0");
  EXPECT_EQ(label("HandlingUpgrade", 0).text, "Lvl 10");
  EXPECT_EQ(label("HandlingUpgrade", 1).text, "Max");
  EXPECT_EQ(label("SpeedUpgrade", 0).text, "Lvl 4");
  EXPECT_EQ(label("SpeedUpgrade", 1).text, "$10000");
  EXPECT_EQ(key("LvlNitro2"), -5);  // shown held, kept as saved
}

// --- camera views: the flags after each button, from the rules' table ---

struct ViewStep {
  const char* button;
  std::vector<std::string> raised;
  // The value of the shared static after the press; it is not always the number on the button.
  int target;
};

// Keeps the order in which the animator lists its flags. The vectors are compared in order, so
// expected lists must follow it too.
std::vector<std::string> raised(Animator& a) {
  std::vector<std::string> out;
  for (const auto& [flag, on] : a.flags())
    if (on) out.push_back(flag);
  return out;
}

TEST_F(GarageTest, ViewButtonsRaiseTheFlagsOfTheTransitionTable) {
  open_garage(0);
  // Each step starts from the view the last one left, so the order matters. Going from view 3 to
  // view 2 raises the entry flag of 2 and the exit flag of 3, while going home raises an exit flag
  // alone. Home ends on target 11 after views 2 and 4 but on 5 after view 1.
  const ViewStep steps[] = {
      {"View3", {"target3"}, 3},
      {"View2", {"target2", "target3Exit"}, 2},
      {"ViewHome", {"target2Exit"}, 11},
      {"View5", {"target5"}, 9},
      {"View4", {"target4", "target5Exit"}, 4},
      {"ViewHome", {"target4Exit"}, 11},
      {"View1", {"target1"}, 1},
      {"ViewHome", {"target1Exit"}, 5},
      {"View2", {"target2"}, 2},
  };
  for (const ViewStep& s : steps) {
    press(s.button);
    EXPECT_EQ(raised(camera()), s.raised) << s.button;
    EXPECT_EQ(VehicleSelection::statics.target, s.target) << s.button;
  }
}

TEST_F(GarageTest, ArgumentElevenAfterViewOneRaisesNothingAndTheNextViewEntersAlone) {
  open_garage(0);
  garage().Cameratargets(1);
  // Called directly because the home button ends on 5 after view 1. With 11, target1Exit is not
  // raised, and view 2 then enters without it.
  garage().Cameratargets(11);
  EXPECT_TRUE(raised(camera()).empty());
  EXPECT_EQ(VehicleSelection::statics.target, 11);
  garage().Cameratargets(2);
  EXPECT_EQ(raised(camera()), std::vector<std::string>{"target2"});
}

TEST_F(GarageTest, TheCameraGlidesToTheViewAndBack) {
  open_garage(0);
  auto& poses = *screen.stage.poses;
  press("View4");
  // The state name changes at once while the position still blends, so the position is compared
  // only after a second has run.
  EXPECT_EQ(poses.state(), "Front");
  EXPECT_TRUE(poses.blending());
  engine.run_for(1.0);
  EXPECT_FALSE(poses.blending());
  EXPECT_EQ(screen.stage.camera->local_position(), poses.poses[4].position);
  press("ViewHome");
  engine.run_for(1.0);
  EXPECT_EQ(poses.state(), "Overview");
  EXPECT_EQ(screen.stage.camera->local_position(), poses.poses[0].position);
}

// --- drivers ---

TEST_F(GarageTest, HiringWithTheExactWageLeavesNothingAndOneCoinLessShowsTheMessage) {
  // Driver 0 costs 10100, so this is one coin short. Driver 9 costs 19900, the exact balance set
  // later. Buttons count from 0 and keys from 1, so DriverHire9 writes D10.
  open_garage(0, 10099);
  press("GarageTab_DRIVERS");
  press("DriverHire0");
  EXPECT_TRUE(active("GarageNotEnoughMsg"));
  EXPECT_EQ(key("D1"), 0);
  press("CloseGarageMessage");
  set_key(keys::coins, 19900);
  press("DriverHire9");
  EXPECT_EQ(key("D10"), 1);
  EXPECT_EQ(key(keys::coins), 0);
  EXPECT_FALSE(own_active("DriverHire9"));
  EXPECT_TRUE(own_active("DriverEmploye9"));
  EXPECT_EQ(text("youHave"), "10099");  // a hire does not update the label
}

TEST_F(GarageTest, HiringWithANegativeBalanceIsRefusedAndTheLargestBalancePaysWithoutWrapping) {
  // Taking a wage from INT_MIN would overflow, so the refusal has to come before any subtraction.
  for (const int balance : {-1, INT_MIN}) {
    open_garage(0, balance);
    press("GarageTab_DRIVERS");
    press("DriverHire4");
    EXPECT_TRUE(active("GarageNotEnoughMsg")) << balance;
    EXPECT_EQ(key("D5"), 0);
    EXPECT_EQ(key(keys::coins), balance);
    press("CloseGarageMessage");
  }
  // The garage stays open from the last pass; the balance is read from the store at each press, so
  // changing the key is enough.
  set_key(keys::coins, INT_MAX);
  press("DriverHire4");
  EXPECT_EQ(key("D5"), 1);
  EXPECT_EQ(key(keys::coins), INT_MAX - garage::kDriverWages[4]);
}

TEST_F(GarageTest, HiredDriversShowAsEmployedWhenTheListOpens) {
  // D3 is the driver in row 2. Row 3 is checked as well, to catch a shift by one between keys and
  // rows.
  set_key("D3", 1);
  open_garage(0);
  press("GarageTab_DRIVERS");
  EXPECT_FALSE(own_active("DriverHire2"));
  EXPECT_TRUE(own_active("DriverEmploye2"));
  EXPECT_TRUE(own_active("DriverHire3"));
}

TEST_F(GarageTest, HiringAnAlreadyHiredDriverChargesTheWageAgain) {
  set_key("D1", 1);
  open_garage(0, 20200);
  // The hire button is hidden for a hired driver, so the method is called directly. Two wages of
  // 10100 use up the 20200 coins.
  garage().DiverHiring(0);
  garage().DiverHiring(0);
  EXPECT_EQ(key(keys::coins), 0);
}

}  // namespace
}  // namespace cb::test
