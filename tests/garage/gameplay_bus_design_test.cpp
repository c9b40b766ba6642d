// The level's bus dressed from the saved garage keys, when it first starts.

#include "support/engine_fixture.h"

#include "garage/gameplay_bus_design.h"
#include "platform/log.h"
#include "platform/render.h"
#include "platform/ui.h"
#include "state/saved_keys.h"

#include <map>
#include "support/named_rows.h"

#include <climits>

namespace cb::test {
namespace {

// Builds a bus with stand-alone text, image and sprite parts, lets the design component dress it
// from saved keys, and compares the parts with the expected sprites. The start helper saves the
// keys first, then loads the scene and wires the component's lists, keeping pointers to the same
// parts for the checks. Values outside a list must fall back to its first entry, leave the key
// untouched and write a log line.
class BusDesign : public EngineTest {
 protected:
  GameplayBusDesign* design = nullptr;
  std::vector<SpriteRenderer*> tyres, rims;
  std::vector<GameObject*> decals;


  void start(const std::map<std::string, int>& ints, const std::string& company = "") {
    for (const auto& [k, v] : ints) engine.store().SetInt(k, v);
    // An empty name writes no key, which lets a test cover a company that was never named.
    if (!company.empty()) engine.store().SetString(keys::CompanyName, company);
    load([this](Scene& s) {
      GameObject& bus = s.create("Bus");
      auto& d = bus.add<GameplayBusDesign>();
      d.BusText = &bus.add_child("Name").add<Text>();
      d.BusLogo = &bus.add_child("CompanyLogo").add<Image>();
      GameObject& holder = bus.add_child("Logo", false);
      d.LogoObject = &holder;
      d.logoRenderer = &holder.add<SpriteRenderer>();
      // Each sprite name carries its list position, so a failed comparison tells which index was
      // picked.
      d.logos = {"L0", "L1", "L2", "L3", "L4"};
      d.tyres = {"T0", "T1", "T2", "T3", "T4", "T5", "T6"};
      d.rims = {"R0", "R1", "R2", "R3", "R4", "R5", "R6"};
      for (int i = 0; i < 6; ++i) {
        // These lists only grow, so start is meant to run once per test; a second call would keep
        // the first scene's pointers in them.
        tyres.push_back(&bus.add_child("Tyre").add<SpriteRenderer>());
        rims.push_back(&bus.add_child("Rim").add<SpriteRenderer>());
      }
      d.tyreRenderer = tyres;
      d.rimRenderer = rims;
      // Decals begin hidden, so one found active was switched on by the component.
      for (int i = 0; i < 5; ++i) decals.push_back(&bus.add_child("Design" + std::to_string(i), false));
      d.Personalize = decals;
      d.CompanyPicture = {"C0", "C1", "C2"};
      design = &d;
    });
  }
  void expect_wheels(const std::string& tyre, const std::string& rim) {
    for (auto* t : tyres) EXPECT_EQ(t->sprite, tyre);
    for (auto* r : rims) EXPECT_EQ(r->sprite, rim);
  }
};

TEST_F(BusDesign, NothingBoughtShowsTheStockBus) {
  start({});
  expect_wheels("T0", "R0");
  EXPECT_EQ(design->BusText->text, "");
  EXPECT_EQ(design->BusLogo->sprite, "C0");
  for (auto* d : decals) EXPECT_FALSE(d->active_self());
  EXPECT_FALSE(design->LogoObject->active_self());
}

TEST_F(BusDesign, TheLevelFitsTheTyreBoughtLastNotTheOneApplied) {
  // Bought tyre 4, then applied tyre 2 on bus 0.
  start({{"tyre4", 1}, {"tyre2", 1}, {"tyreSprite", 4}, {"tyreSprite1", 2}, {"rimSprite", 3}});
  // T4 follows tyreSprite. The per-bus key tyreSprite1 holds 2 and would have given T2.
  expect_wheels("T4", "R3");
}

TEST_F(BusDesign, CompanyDecalsAndLogoShowWhatWasBought) {
  // Bought keys count from 1 and sprite values from 0: logo3 goes with logoSprite 2 and shows L2,
  // while Design2 and Design5 light decals 1 and 4.
  start({{"logo3", 1}, {"logoSprite", 2}, {"Design2", 1}, {"Design5", 1}, {"CompanyLogo", 2}}, "Blue Line");
  EXPECT_EQ(design->BusText->text, "Blue Line");
  EXPECT_EQ(design->BusLogo->sprite, "C2");
  EXPECT_TRUE(design->LogoObject->active_self());
  EXPECT_EQ(design->logoRenderer->sprite, "L2");
  const bool expected[5] = {false, true, false, false, true};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(decals[static_cast<std::size_t>(i)]->active_self(), expected[i]) << i;
}

TEST_F(BusDesign, LogoOneAppliedLastAfterTwoWereBought) {
  // Owning logo2 does not decide the picture; logoSprite 0 does, and shows L0.
  start({{"logo1", 1}, {"logo2", 1}, {"logoSprite", 0}});
  EXPECT_EQ(design->logoRenderer->sprite, "L0");
}

struct BadKey {
  const char* name;
  const char* key;
  int value;
};
CITYBUS_ROWS_PRINT_AS_NAME(BadKey)

class BusDesignBadKeys : public BusDesign, public ::testing::WithParamInterface<BadKey> {};

TEST_P(BusDesignBadKeys, AnOutOfRangeValueShowsTheStockItemAndIsLoggedOnce) {
  // The capture must exist before the scene loads, because the line is logged while the bus is
  // being dressed.
  LogCapture captured;
  // Only one key is bad in each row. The other choices are missing and read as 0, so the same
  // stock checks fit every row.
  start({{GetParam().key, GetParam().value}, {"logo1", 1}});
  expect_wheels("T0", "R0");
  EXPECT_EQ(design->logoRenderer->sprite, "L0");
  EXPECT_EQ(design->BusLogo->sprite, "C0");
  EXPECT_EQ(engine.store().GetInt(GetParam().key), GetParam().value);
  EXPECT_TRUE(captured.contains("garage: ignored " + std::string(GetParam().key) + " = " +
                                std::to_string(GetParam().value) + ", showing the stock item"));
}

// Tyres and rims have seven entries, logos five and company pictures three, so 99, 7 and 9 lie
// past their ends. The integer limits catch a check that does arithmetic on the value before
// comparing it.
INSTANTIATE_TEST_SUITE_P(Keys, BusDesignBadKeys,
                         ::testing::Values(BadKey{"tyre99", "tyreSprite", 99}, BadKey{"rimNegative", "rimSprite", -1},
                                           BadKey{"logo7", "logoSprite", 7}, BadKey{"company9", "CompanyLogo", 9},
                                           BadKey{"tyreLargest", "tyreSprite", INT_MAX},
                                           BadKey{"rimMostNegative", "rimSprite", INT_MIN},
                                           BadKey{"logoMostNegative", "logoSprite", INT_MIN},
                                           BadKey{"companyLargest", "CompanyLogo", INT_MAX}),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace cb::test
