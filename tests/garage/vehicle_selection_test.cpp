// The garage's catalogue as a player meets it: the buttons of the built garage screen pressed on
// the chosen bus, the saved keys and the materials checked.

#include "garage/garage_fixture.h"

#include "garage/garage_catalogue.h"
#include "platform/log.h"
#include "scenes/garage_art.h"
#include "support/named_rows.h"

#include <climits>

namespace cb::test {
namespace {

// Exercises the garage's catalogue and paint shop through the built screen: an item is tried,
// bought or applied, and the coins, saved keys, materials and sprites are compared. Trying changes
// only what the garage shows, and moving to another tab is what cancels a preview and restores the
// saved look. Saved choices are kept per bus with keys numbered from 1 for bus 0, and bus 3 has
// none. Bad saved values are shown as the stock item but stay in the store. Table rows drive the
// cases that repeat across item families.
struct PurchaseCase {
  const char* name;
  const char* tab;
  const char* prefix;  // button names: Try<prefix>N, Buy<prefix>N, Use<prefix>N
  int item;
  int price;
  std::string bought_key;
  std::string extra_key;  // family extra written by the purchase; empty when none
  int extra_value;
};

CITYBUS_ROWS_PRINT_AS_NAME(PurchaseCase)

class Purchase : public GarageTest, public ::testing::WithParamInterface<PurchaseCase> {};

// Item numbers are the ones in the button names. Logo 2 writes logoSprite 1 because logo sprites
// are counted from 0, whereas tyre 4 and rim 6 write their own numbers.
const PurchaseCase kPurchases[] = {
    {"skin", "SKINS", "Skin", 3, 15000, "skin3", "", 0},
    {"seat", "SEATS", "Seat", 7, 20000, "seat7", "", 0},
    {"tyre", "TYRES", "Tyre", 4, 10000, "tyre4", "tyreSprite", 4},
    {"rim", "RIMS", "Rim", 6, 10000, "rim6", "rimSprite", 6},
    {"logo", "LOGOS", "Logo", 2, 10000, "logo2", "logoSprite", 1},
    {"colour", "PAINT", "Color", 15, 10000, "color15", "color", 15},
};

TEST_P(Purchase, ExactBalanceBuysAndOneCoinLessShowsTheMessage) {
  const PurchaseCase& c = GetParam();
  const std::string n = std::to_string(c.item);
  // One coin below the price is the closest balance that must still be refused.
  open_garage(0, c.price - 1);
  press(std::string("GarageTab_") + c.tab);
  // Trying the item is what brings up its buy button, so it has to come before the purchase.
  press(std::string("Try") + c.prefix + n);
  EXPECT_TRUE(active(std::string("Buy") + c.prefix + n));

  press(std::string("Buy") + c.prefix + n);
  EXPECT_TRUE(active("GarageNotEnoughMsg"));
  EXPECT_EQ(key(keys::coins), c.price - 1);
  EXPECT_EQ(key(c.bought_key), 0);
  EXPECT_FALSE(active(std::string("Use") + c.prefix + n));

  press("CloseGarageMessage");
  // The purchase reads the balance from the store at the press, so the garage need not be
  // reopened.
  set_key(keys::coins, c.price);
  press(std::string("Buy") + c.prefix + n);
  EXPECT_FALSE(active("GarageNotEnoughMsg"));
  EXPECT_EQ(key(keys::coins), 0);
  EXPECT_EQ(key(c.bought_key), 1);
  EXPECT_EQ(text("youHave"), "0");  // the bare number after a purchase
  EXPECT_TRUE(active(std::string("Use") + c.prefix + n));
  EXPECT_FALSE(own_active(std::string(c.prefix) + "Locked" + n));
  if (!c.extra_key.empty()) {
    EXPECT_EQ(key(c.extra_key), c.extra_value);
  }
  // A lower bound, since the test presses more than three buttons.
  EXPECT_GE(click_sound().play_count(), 3u);
}

TEST_P(Purchase, ANegativeBalanceBuysNothingAndTheLargestBalancePaysWithoutWrapping) {
  const PurchaseCase& c = GetParam();
  const std::string n = std::to_string(c.item);
  // At INT_MIN, subtracting the price first would overflow; the balance must be compared before it
  // is changed.
  for (const int balance : {-1, INT_MIN}) {
    open_garage(0, balance);
    press(std::string("GarageTab_") + c.tab);
    press(std::string("Try") + c.prefix + n);
    press(std::string("Buy") + c.prefix + n);
    EXPECT_TRUE(active("GarageNotEnoughMsg")) << balance;
    EXPECT_EQ(key(keys::coins), balance);
    EXPECT_EQ(key(c.bought_key), 0) << balance;
    press("CloseGarageMessage");
  }
  // The item is still being tried from the last pass, so its buy button can be pressed again
  // straight away.
  set_key(keys::coins, INT_MAX);
  press(std::string("Buy") + c.prefix + n);
  EXPECT_EQ(key(keys::coins), INT_MAX - c.price);
  EXPECT_EQ(key(c.bought_key), 1);
  EXPECT_EQ(text("youHave"), std::to_string(INT_MAX - c.price));
}

INSTANTIATE_TEST_SUITE_P(Families, Purchase, ::testing::ValuesIn(kPurchases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(GarageTest, ABoughtLogoIsTheOneLastChosen) {
  // Pays for exactly two logos at 10000 each.
  open_garage(0, 20000);
  press("GarageTab_LOGOS");
  press("TryLogo1");
  press("BuyLogo1");
  EXPECT_EQ(VehicleSelection::statics.selectlogo, 1);
  press("TryLogo2");
  press("BuyLogo2");
  // Applying logo 1 after buying logo 2 moves the choice back. The saved sprite index becomes 0
  // while the static selectlogo, which counts from 1, becomes 1.
  press("UseLogo1");
  EXPECT_EQ(key(keys::logoSprite), 0);
  EXPECT_EQ(VehicleSelection::statics.selectlogo, 1);
  EXPECT_TRUE(screen.stage.dressing[0].logo_holder->active_self());
  EXPECT_EQ(screen.stage.dressing[0].logo->sprite, scenes::garage_art::logo_sprite(0));
}

TEST_F(GarageTest, ADesignIsPreviewedOfferedBoughtAndShownOnTheThreeSavedBuses) {
  open_garage(1, 20000);
  press("GarageTab_DECALS");
  press("ShowDesign2");
  EXPECT_TRUE(screen.stage.dressing[1].decals[2]->active_self());
  EXPECT_TRUE(active("DesignLocked2"));
  EXPECT_TRUE(active("BuyDesign2"));
  // Leaving undoes the preview of a design not bought.
  press("GarageTab_SKINS");
  EXPECT_FALSE(screen.stage.dressing[1].decals[2]->active_self());

  // Leaving the tab undid the first preview, so the design has to be shown again before it can be
  // bought.
  press("GarageTab_DECALS");
  press("ShowDesign2");
  press("BuyDesign2");
  // Design buttons and decals count from 0 but the bought keys from 1, so button 2 writes Design3.
  EXPECT_EQ(key("Design3"), 1);
  EXPECT_EQ(key(keys::coins), 0);
  EXPECT_FALSE(own_active("BuyDesign2"));
  EXPECT_FALSE(own_active("DesignLocked2"));
  press("GarageTab_SKINS");
  // The purchase was made on bus 1, yet the decal appears on buses 0 to 2.
  for (int b = 0; b < 3; ++b) EXPECT_TRUE(screen.stage.dressing[static_cast<std::size_t>(b)].decals[2]->active_self()) << b;
}

TEST_F(GarageTest, ApplyingASkinOnBusThreeChangesItsMaterialsButSavesNoChoice) {
  // Marked as bought before the garage opens, so that its use button is offered.
  set_key("skin5", 1);
  open_garage(3);
  press("UseSkin5");
  EXPECT_EQ(body(3).main_texture, scenes::garage_art::skin_texture(3, 5));
  EXPECT_EQ(garage_body(3).main_texture, scenes::garage_art::skin_texture(3, 5));
  // These keys belong to buses 0 to 2. A write to any of them would change the look of a bus the
  // player did not touch.
  for (const char* k : {"skinZ1", "skinZ2", "skinZ3"}) EXPECT_EQ(key(k), 0) << k;
  EXPECT_EQ(key(keys::SetSkin), 1);
  EXPECT_EQ(key(keys::SetColor), 0);
}

TEST_F(GarageTest, APreviewChangesOnlyTheGarageMaterialAndLeavingPutsTheSavedSkinBack) {
  set_key("skinZ1", 2);
  open_garage(0);
  // The bus has one material for the garage and another outside it; this remembers the outside
  // one, which a preview must not change.
  const std::string worn = body(0).main_texture;
  press("TrySkin9");
  EXPECT_EQ(garage_body(0).main_texture, scenes::garage_art::skin_texture(0, 9));
  EXPECT_EQ(body(0).main_texture, worn);
  press("GarageTab_SEATS");  // leaving the skins cancels
  EXPECT_EQ(garage_body(0).main_texture, scenes::garage_art::skin_texture(0, 2));
  EXPECT_FALSE(own_active("SkinBar0"));
}

TEST_F(GarageTest, LeavingWithoutAPreviewLeavesTheMaterialsButStillHidesTheBar) {
  open_garage(0);
  // A texture name no skin uses: had leaving the tab restored the saved skin without a preview,
  // this text would be gone.
  garage_body(0).main_texture = "hand painted";
  press("GarageTab_TYRES");
  EXPECT_EQ(garage_body(0).main_texture, "hand painted");
  EXPECT_FALSE(own_active("SkinBar0"));
}

TEST_F(GarageTest, LeavingTheLogosWithNoLogoChosenSinceTheStartHidesTheHolder) {
  // A saved logo alone does not keep the holder visible. No logo was chosen since the start, so
  // leaving the tab hides it even though the key says 3.
  set_key(keys::logoSprite, 3);
  open_garage(0);
  press("GarageTab_LOGOS");
  press("TryLogo4");
  EXPECT_TRUE(screen.stage.dressing[0].logo_holder->active_self());
  press("GarageTab_SKINS");
  EXPECT_FALSE(screen.stage.dressing[0].logo_holder->active_self());
}

TEST_F(GarageTest, TyreChoicesArePerBusAndLeavingShowsEachBusItsSavedTyre) {
  set_key("tyre2", 1);
  // tyreSprite3 belongs to bus 2. The garage is open on bus 1, whose own key is tyreSprite2.
  set_key("tyreSprite3", 5);
  open_garage(1);
  press("GarageTab_TYRES");
  press("UseTyre2");
  EXPECT_EQ(key("tyreSprite2"), 2);
  press("TryTyre6");
  for (SpriteRenderer* r : screen.stage.dressing[1].tyres) EXPECT_EQ(r->sprite, scenes::garage_art::tyre_sprite(6));
  // Leaving the tyres drops the tried tyre 6: bus 1 returns to the applied tyre 2 and bus 2 shows
  // its saved tyre 5.
  press("GarageTab_RIMS");
  for (SpriteRenderer* r : screen.stage.dressing[1].tyres) EXPECT_EQ(r->sprite, scenes::garage_art::tyre_sprite(2));
  for (SpriteRenderer* r : screen.stage.dressing[2].tyres) EXPECT_EQ(r->sprite, scenes::garage_art::tyre_sprite(5));
}

// Mended: every bought item of every family shows as bought each time the garage opens, so a
// bought item is never offered again.
TEST_F(GarageTest, OpeningShowsEveryStoredPurchaseAsBought) {
  for (const char* k : {"skin15", "color15", "seat7", "tyre6", "rim6", "logo5", "skin1"}) set_key(k, 1);
  open_garage(0);
  for (const char* use : {"UseSkin15", "UseSkin1", "UseColor15", "UseSeat7", "UseTyre6", "UseRim6", "UseLogo5"})
    EXPECT_TRUE(own_active(use)) << use;
  for (const char* locked : {"SkinLocked15", "ColorLocked15", "SeatLocked7", "TyreLocked6", "RimLocked6", "LogoLocked5"})
    EXPECT_FALSE(own_active(locked)) << locked;
  // Skin 14 was not bought, which shows that the opening does not simply unlock everything.
  EXPECT_TRUE(own_active("SkinLocked14"));
  EXPECT_FALSE(own_active("UseSkin14"));
}

TEST_F(GarageTest, SavedChoicesOutOfRangeShowTheStockItemLeaveTheKeyAndLogOnce) {
  // Set up before the garage opens, so that a line written during the opening is counted too.
  LogCapture captured;
  set_key("skinZ1", 99);
  set_key("tyreSprite1", -1);
  open_garage(0);
  press("TrySkin4");
  press("GarageTab_TYRES");  // leaves the skins: restores the saved skin
  press("GarageTab_SKINS");  // leaves the tyres: restores the saved tyres
  // A second preview and exit make the garage read the bad skin again, yet the count below must
  // still be one.
  press("TrySkin4");
  press("GarageTab_TYRES");
  EXPECT_EQ(garage_body(0).main_texture, scenes::garage_art::skin_texture(0, 0));
  for (SpriteRenderer* r : screen.stage.dressing[0].tyres) EXPECT_EQ(r->sprite, scenes::garage_art::tyre_sprite(0));
  EXPECT_EQ(key("skinZ1"), 99);
  EXPECT_EQ(key("tyreSprite1"), -1);
  int skin_lines = 0;
  for (const std::string& line : captured.lines()) skin_lines += line.find("skinZ1") != std::string::npos ? 1 : 0;
  EXPECT_EQ(skin_lines, 1);
  EXPECT_TRUE(captured.contains("garage: ignored tyreSprite1 = -1, showing the stock item"));
}

// Each per-bus choice at the edges of the integer range: leaving its panel after a preview shows
// the stock item and keeps the key as saved.
struct ExtremeChoice {
  const char* name;
  const char* key;
  int value;
  const char* tab;      // opened before the preview
  const char* preview;  // pressed on that tab
  const char* leave;    // the tab that leaves it
};
CITYBUS_ROWS_PRINT_AS_NAME(ExtremeChoice)

class ExtremeChoices : public GarageTest, public ::testing::WithParamInterface<ExtremeChoice> {};

// The preview puts a different item on the bus first, so finding the stock item afterwards proves
// that leaving the tab restored it.
TEST_P(ExtremeChoices, ShowTheStockItemAndKeepTheKey) {
  const ExtremeChoice& c = GetParam();
  set_key(c.key, c.value);
  open_garage(0);
  press(std::string("GarageTab_") + c.tab);
  press(c.preview);
  press(std::string("GarageTab_") + c.leave);
  const std::string k = c.key;
  std::vector<std::string> shown;
  std::string stock;
  // The key tells where the choice is visible: skins and seats are textures on the garage
  // materials, tyres and rims are sprites on each wheel.
  if (k == "skinZ1") {
    shown = {garage_body(0).main_texture};
    stock = scenes::garage_art::skin_texture(0, 0);
  } else if (k == "seatZ1") {
    shown = {garage_seat(0).main_texture};
    stock = scenes::garage_art::seat_texture(0);
  } else {
    const bool tyres = k == "tyreSprite1";
    for (SpriteRenderer* r : tyres ? screen.stage.dressing[0].tyres : screen.stage.dressing[0].rims)
      shown.push_back(r->sprite);
    stock = tyres ? scenes::garage_art::tyre_sprite(0) : scenes::garage_art::rim_sprite(0);
  }
  // With no wheels in the list the loop would check nothing and the test would pass.
  ASSERT_FALSE(shown.empty());
  for (const std::string& s : shown) EXPECT_EQ(s, stock);
  EXPECT_EQ(key(c.key), c.value);
}

// A list's count is the first index past its end, since indexes run from 0. The tab in the last
// column has to differ from the first one, because only a change of tab cancels the preview; hence
// tyres are left for RIMS and the others for TYRES.
INSTANTIATE_TEST_SUITE_P(
    Keys, ExtremeChoices,
    ::testing::Values(ExtremeChoice{"SkinOnePastTheList", "skinZ1", garage::kSkins, "SKINS", "TrySkin4", "TYRES"},
                      ExtremeChoice{"SkinLargest", "skinZ1", INT_MAX, "SKINS", "TrySkin4", "TYRES"},
                      ExtremeChoice{"SkinMostNegative", "skinZ1", INT_MIN, "SKINS", "TrySkin4", "TYRES"},
                      ExtremeChoice{"SeatOnePastTheList", "seatZ1", garage::kSeats, "SEATS", "TrySeat2", "TYRES"},
                      ExtremeChoice{"SeatLargest", "seatZ1", INT_MAX, "SEATS", "TrySeat2", "TYRES"},
                      ExtremeChoice{"SeatMostNegative", "seatZ1", INT_MIN, "SEATS", "TrySeat2", "TYRES"},
                      ExtremeChoice{"TyreOnePastTheList", "tyreSprite1", garage::kTyres, "TYRES", "TryTyre3", "RIMS"},
                      ExtremeChoice{"TyreLargest", "tyreSprite1", INT_MAX, "TYRES", "TryTyre3", "RIMS"},
                      ExtremeChoice{"TyreMostNegative", "tyreSprite1", INT_MIN, "TYRES", "TryTyre3", "RIMS"},
                      ExtremeChoice{"RimOnePastTheList", "rimSprite1", garage::kRims, "RIMS", "TryRim3", "TYRES"},
                      ExtremeChoice{"RimLargest", "rimSprite1", INT_MAX, "RIMS", "TryRim3", "TYRES"},
                      ExtremeChoice{"RimMostNegative", "rimSprite1", INT_MIN, "RIMS", "TryRim3", "TYRES"}),
    RowName{});

// --- the paint shop (second garage) ---

TEST_F(GarageTest, ApplyingColourFiveOnBusOneWhitensItsBodyWithTheTint) {
  set_key("color5", 1);
  open_garage(1);
  press("GarageTab_PAINT");
  press("UseColor5");
  // Bus 1 saves its colour under colorZ2, as the keys count buses from 1.
  EXPECT_EQ(key("colorZ2"), 5);
  EXPECT_EQ(VehicleSelection1::statics.selectcolor2, 5);
  // Applying a colour, unlike trying one, reaches both the garage material and the one used
  // outside it.
  for (Material* m : {&body(1), &garage_body(1)}) {
    EXPECT_EQ(m->main_texture, scenes::garage_art::white_texture(1));
    // The tint is given in bytes and compared as fractions, so 65 becomes about 0.255.
    EXPECT_EQ(m->get_color("_Color"), glm::vec4(255, 65, 0, 0) / 255.0f);
  }
  // The two flags are kept opposite: applying a colour raises this one and clears SetSkin, and
  // applying a skin does the reverse.
  EXPECT_EQ(key(keys::SetColor), 1);
  EXPECT_EQ(key(keys::SetSkin), 0);
}

TEST_F(GarageTest, ColourZeroPutsTheSavedSkinsBackOnEveryBusAndTheNeutralTintOnTheCurrentOne) {
  set_key("color3", 1);
  set_key("skinZ1", 4);
  set_key("skinZ3", 7);
  open_garage(2);
  press("GarageTab_PAINT");
  press("UseColor3");
  // Colour 0 can be applied without having been bought. It takes the paint off rather than adding
  // a tint.
  press("UseColor0");
  // Bus 0 gets its saved skin 4 back although the garage is open on bus 2, so the restore is not
  // limited to the bus on show.
  EXPECT_EQ(body(0).main_texture, scenes::garage_art::skin_texture(0, 4));
  EXPECT_EQ(body(2).main_texture, scenes::garage_art::skin_texture(2, 7));
  EXPECT_EQ(body(2).get_color("_Color"), glm::vec4(246, 246, 246, 255) / 255.0f);
}

TEST_F(GarageTest, ColourFifteenWhitensTheBodyAndKeepsItsTint) {
  set_key("color15", 1);
  set_key("color6", 1);
  open_garage(0);
  press("GarageTab_PAINT");
  // Applied first so that the body already carries a tint when colour 15 is put on.
  press("UseColor6");
  press("UseColor15");
  EXPECT_EQ(body(0).main_texture, scenes::garage_art::white_texture(0));
  EXPECT_EQ(body(0).get_color("_Color"), glm::vec4(255, 0, 143, 0) / 255.0f);
}

TEST_F(GarageTest, APaintPreviewIsUndoneByTheColourCancel) {
  set_key("skinZ1", 3);
  open_garage(0);
  press("GarageTab_PAINT");
  press("TryColor3");
  EXPECT_EQ(garage_body(0).get_color("_Color"), glm::vec4(13, 183, 0, 0) / 255.0f);
  press("GarageTab_SKINS");
  // The cancel has two things to undo on the garage material: the texture returns to saved skin 3
  // and the tint to the neutral 246.
  EXPECT_EQ(garage_body(0).main_texture, scenes::garage_art::skin_texture(0, 3));
  EXPECT_EQ(body(0).main_texture, scenes::garage_art::skin_texture(0, 3));
  EXPECT_EQ(garage_body(0).get_color("_Color"), glm::vec4(246, 246, 246, 255) / 255.0f);
}

TEST_F(GarageTest, TheColourCancelWritesItsThreeLogLines) {
  LogCapture captured;
  // No colour is saved or tried, so the lines below end in 0: the first is selectcolor1 followed
  // directly by its value, not a number ten.
  open_garage(0);
  press("GarageTab_PAINT");
  press("GarageTab_SKINS");
  EXPECT_TRUE(captured.contains("selectcolor10"));
  EXPECT_TRUE(captured.contains("selectcolor20"));
  EXPECT_TRUE(captured.contains("selectcolor30"));
}

TEST_F(GarageTest, TheGarageOpensOnTheChosenBusAndGoesBackToTheMenu) {
  open_garage(2);
  EXPECT_TRUE(active("GarageBus2"));
  EXPECT_FALSE(active("GarageBus0"));
  EXPECT_FALSE(active("Main"));
  EXPECT_TRUE(active("GarageCamera"));
  // Going back closes both the screen and the room and reopens the main panel, while the chosen
  // bus number is kept.
  press("GarageBack");
  EXPECT_TRUE(active("Main"));
  EXPECT_FALSE(active("Garage"));
  EXPECT_FALSE(active("GarageStage"));
  EXPECT_EQ(MainMenu::carNumber, 2);
}

}  // namespace
}  // namespace cb::test
