// The facade's three interstitial slots: which one shows, the reload order, the closed and
// impression handlers, and retrying failed loads.
#include "services/ads_fixture.h"
#include "support/named_rows.h"

#include <string>
#include <vector>

using cb::AdEvent;
using cb::AdId;
using cb::AdsManager;
using cb::test::AdsTest;
using Calls = std::vector<std::string>;

namespace {

// Exercises three interstitial slots that are searched from 0 upwards when an advert is shown. The
// first loaded slot is shown and the empty ones before it are requested again, while later slots
// are left alone. Failed loads stay failed until the next show attempt, and the on-screen flag
// follows the impression and closed events once a frame has delivered them.
struct SlotCase {
  const char* name;
  std::vector<int> loaded;
  Calls want;  // shows and loads, in order
};
CITYBUS_ROWS_PRINT_AS_NAME(SlotCase)

class AdsInterstitialSlots : public AdsTest, public ::testing::WithParamInterface<SlotCase> {};

TEST_P(AdsInterstitialSlots, TheFirstLoadedSlotShowsAndTheSlotsBeforeItReloadHighestFirst) {
  ready();
  // Slots missing from the row stay unanswered, which counts as not loaded.
  for (int k : GetParam().loaded) net->answer_load(net->newest("int-" + std::to_string(k)), true);
  deliver();
  net->calls.clear();
  facade().showInterstitial();
  EXPECT_EQ(net->only({"show ", "load "}), GetParam().want);
}

// With slots 1 and 2 loaded, slot 1 shows and only slot 0 reloads; slot 2 is never touched. With
// none loaded, all three reload as 2, 1, 0.
INSTANTIATE_TEST_SUITE_P(
    Order, AdsInterstitialSlots,
    ::testing::Values(SlotCase{"NoneLoaded", {}, {"load int-2", "load int-1", "load int-0"}},
                      SlotCase{"OnlySlot2", {2}, {"show int-2", "load int-1", "load int-0"}},
                      SlotCase{"Slots1And2", {1, 2}, {"show int-1", "load int-0"}},
                      SlotCase{"AllThree", {0, 1, 2}, {"show int-0"}}),
    cb::test::RowName{});

TEST_F(AdsTest, ALoadedSlotIsKeptUnlessTestAdsAreOn) {
  AdsManager& ads = ready();
  const AdId slot0 = net->newest("int-0");
  net->answer_load(slot0, true);
  // No frame runs after the answer, so the slot's loaded state does not depend on the event being
  // delivered.
  ads.loadInterstitial0();
  EXPECT_TRUE(net->calls.empty());
  EXPECT_EQ(ads.interstitialAd0, slot0);

  ads.ShowTestAds = true;
  ads.loadInterstitial0();
  // With test adverts on, even a loaded advert is destroyed first and its slot refilled from the
  // test unit.
  EXPECT_EQ(net->calls, (Calls{"destroy int-0", "create Interstitial test-Interstitial", "load test-Interstitial"}));
}

TEST_F(AdsTest, ASlotIsOnScreenFromItsImpressionAndReloadsWhenItCloses) {
  AdsManager& ads = ready();
  const AdId shown = load_newest("int-1");
  ads.showInterstitial();
  emit(shown, AdEvent::Kind::Impression);
  EXPECT_FALSE(ads.isAdAlreadyShowing) << "events wait for the next frame start";
  deliver();
  EXPECT_TRUE(ads.isAdAlreadyShowing);

  net->calls.clear();
  emit(shown, AdEvent::Kind::Closed);
  deliver();
  EXPECT_FALSE(ads.isAdAlreadyShowing);
  EXPECT_EQ(net->only({"load "}), Calls{"load int-1"});
  // Closing puts a new advert in the slot, so the old id must not be used afterwards.
  EXPECT_NE(ads.interstitialAd1, shown);
}

TEST_F(AdsTest, AnInterstitialReplacedWhileOnScreenStillEndsItsShowing) {
  AdsManager& ads = ready();
  const AdId shown = load_newest("int-0");
  ads.showInterstitial();
  emit(shown, AdEvent::Kind::Impression);
  deliver();
  ads.showInterstitial();  // nothing loaded now: all three slots get new adverts
  // The closed event below therefore comes from an advert no slot holds, and must still clear the
  // flag; otherwise the facade would believe an advert is on screen for good.
  ASSERT_NE(ads.interstitialAd0, shown);
  emit(shown, AdEvent::Kind::Closed);
  deliver();
  EXPECT_FALSE(ads.isAdAlreadyShowing);
}

TEST_F(AdsTest, AFailedLoadWaitsForTheNextShowAttempt) {
  AdsManager& ads = ready();
  for (const char* unit : {"int-0", "int-1", "int-2"}) net->answer_load(net->newest(unit), false);
  engine.run_for(60.0);
  EXPECT_TRUE(net->only({"load int"}).empty()) << "no retry on its own";
  ads.showInterstitial();
  // The narrower filter leaves out loads of other formats.
  EXPECT_EQ(net->only({"show ", "load int"}), (Calls{"load int-2", "load int-1", "load int-0"}));
}

}  // namespace
