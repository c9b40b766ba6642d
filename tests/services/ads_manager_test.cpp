// The facade's creation: one surviving instance, the low-memory rule, missing unit ids and the
// timed loads after the network is ready.
#include "services/ads_fixture.h"

#include "level/tool_plaza_controller.h"
#include "menu/main_menu.h"
#include "support/named_rows.h"

#include <string>
#include <vector>

using cb::AdsManager;
using cb::test::AdsTest;
using Calls = std::vector<std::string>;

namespace {

// Checks what the facade settles at creation: which instance lives on, whether the device has
// enough memory, which unit ids replace missing ones and when each format first loads. Settings
// are given in the setup callback, before the start-up frame that evaluates them. The network's
// recorded calls then show the outcome, from a single initialise to the timed loads that follow
// readiness. The low-memory test calls every kind of show to prove that the rule holds for all of
// them.
TEST_F(AdsTest, OneFacadeSurvivesEveryLoadAndALaterCopyRemovesItself) {
  AdsManager& first = create();
  engine.register_scene(1, "MainMenu", [](cb::Scene& s) {
    s.create("Before");
    s.create("AdsManager").add<AdsManager>();
    s.create("After");
  });
  engine.load_scene(1);
  deliver();
  deliver();
  EXPECT_EQ(AdsManager::instance, &first);
  EXPECT_EQ(&first.object().scene(), &engine.persistent_scene());
  EXPECT_EQ(engine.active_scene()->find("AdsManager"), nullptr) << "the copy is gone";
  ASSERT_NE(engine.active_scene()->find("After"), nullptr);
  EXPECT_TRUE(engine.active_scene()->find("After")->active_in_hierarchy());
  EXPECT_EQ(net->only({"initialise"}).size(), 1u) << "the copy starts nothing";
}

// The last flag is the expected outcome: true when adverts may run on this device under this rule
// setting.
struct MemoryCase {
  int memory_mb;
  bool rule_on;
  bool adverts;
  // Builds a label such as 2047MbRuleOn, as the row has no name field.
  std::string row_name() const {
    return std::to_string(memory_mb) + (rule_on ? "MbRuleOn" : "MbRuleOff");
  }
};
CITYBUS_ROWS_PRINT_AS_NAME(MemoryCase)

class AdsLowMemory : public AdsTest, public ::testing::WithParamInterface<MemoryCase> {};

TEST_P(AdsLowMemory, BelowTheThresholdNothingReachesTheNetworkAndNoRewardComes) {
  const MemoryCase c = GetParam();
  // Loads succeed without a scripted answer, so on a permitted device each format becomes
  // available by itself.
  net->fill_loads = true;
  AdsManager& ads = create([&](AdsManager& a) {
    a.StopShowingAdsOnLowEndDevices = c.rule_on;
    a.showAppOpenAd = true;
  }, c.memory_mb);
  // The setup leaves the threshold alone, so this is the default that the rows around 2048 are
  // built on.
  EXPECT_EQ(ads.minRamSize, 2048);
  EXPECT_EQ(ads.deviceRam, static_cast<float>(c.memory_mb));
  EXPECT_EQ(ads.low_memory(), !c.adverts);
  net->become_ready();
  // Past the last timed load, which comes about six seconds after the network is ready.
  engine.run_for(7.0);

  ads.showInterstitial();
  ads.showAdaptiveBannerTopRight();
  ads.showRectangleBannerBottomLeft();
  ads.ShowRewardedVideoAd();
  ads.ShowRewardVideoRewardInter();
  ads.ShowRewardedInterstitial();
  ads.ShowAppOpenAd();
  ads.HideBannersForAppOpenAd();
  // On a blocked device no video was ever created, so the id is zero and no reward is sent.
  if (cb::AdId video = net->newest("video")) {
    net->emit(video, cb::AdEvent::Kind::Rewarded);  // what a watched video would report
  }
  // Gives the queued reward and the reloads after the shows time to be delivered, including any
  // load that waits a second.
  engine.run_for(2.0);

  EXPECT_EQ(net->calls.empty(), !c.adverts);
  EXPECT_EQ(ads.CheckIfRewardedVideoIsReady(), c.adverts) << "reloaded after the show";
  EXPECT_EQ(ads.checkIfRewardedInterstitialIsLoaded(), c.adverts);
  EXPECT_EQ(ads.CheckIfRewardVideoRewardInterIsLoaded(), c.adverts);
  EXPECT_EQ(ads.IsAdAvailable(), c.adverts);
  EXPECT_EQ(cb::MainMenu::showAd, c.adverts);
  // The toll flag is the one raised because justfuel is not set here.
  EXPECT_EQ(cb::ToolPlazaController::ToolAd, c.adverts);
}

// The limit itself is allowed: 2047 is blocked and 2048 is not. With the rule off, 2047 gets
// adverts as well.
INSTANTIATE_TEST_SUITE_P(Devices, AdsLowMemory,
                         ::testing::Values(MemoryCase{2047, true, false}, MemoryCase{2048, true, true},
                                           MemoryCase{2047, false, true}, MemoryCase{512, true, false}),
                         [](const auto& p) {
                           return std::to_string(p.param.memory_mb) + (p.param.rule_on ? "MbRuleOn" : "MbRuleOff");
                         });

// The first group of fields is the input and the want fields are the ids after start-up.
struct IdsCase {
  const char* name;
  std::vector<std::string> banners, interstitials;
  std::string video, rewarded_interstitial, app_open;
  std::vector<std::string> want_banners, want_interstitials;
  std::string want_video, want_rewarded_interstitial, want_app_open;
};
CITYBUS_ROWS_PRINT_AS_NAME(IdsCase)

class AdsMissingIds : public AdsTest, public ::testing::WithParamInterface<IdsCase> {};

TEST_P(AdsMissingIds, BecomeTheNetworksTestUnits) {
  const IdsCase& c = GetParam();
  AdsManager& ads = create([&](AdsManager& a) {
    a.bannerIds = c.banners;
    a.interstitialIds = c.interstitials;
    a.rewardedVideoID = c.video;
    a.rewardedInterstitialID = c.rewarded_interstitial;
    a.appOpenAdID = c.app_open;
  });
  // The substitution is written back into the facade's own fields, so they can be compared
  // directly.
  EXPECT_EQ(ads.bannerIds, c.want_banners);
  EXPECT_EQ(ads.interstitialIds, c.want_interstitials);
  EXPECT_EQ(ads.rewardedVideoID, c.want_video);
  EXPECT_EQ(ads.rewardedInterstitialID, c.want_rewarded_interstitial);
  EXPECT_EQ(ads.appOpenAdID, c.want_app_open);
}

const std::string kTB = "test-Banner", kTI = "test-Interstitial";
// Interstitials are filled up to three, so {"x"} becomes x and two test units, while a fourth
// entry is kept. Banners differ: only an empty first entry is replaced, and an empty list or a
// later empty entry stays as it is.
INSTANTIATE_TEST_SUITE_P(
    Settings, AdsMissingIds,
    ::testing::Values(
        IdsCase{"AllEmpty", {}, {}, "", "", "", {}, {kTI, kTI, kTI}, "test-RewardedVideo", "test-RewardedInterstitial", "test-AppOpen"},
        IdsCase{"FirstBannerEmpty", {"", "b"}, {"x"}, "v", "r", "o", {kTB, "b"}, {"x", kTI, kTI}, "v", "r", "o"},
        IdsCase{"LaterBannerEmptyStays", {"a", ""}, {"", "y", ""}, "v", "", "o", {"a", ""}, {kTI, "y", kTI}, "v", "test-RewardedInterstitial", "o"},
        IdsCase{"FourInterstitials", {"a"}, {"p", "q", "r", "s"}, "v", "r", "o", {"a"}, {"p", "q", "r", "s"}, "v", "r", "o"}),
    cb::test::RowName{});

TEST_F(AdsTest, ReadyNetworkLoadsEachFullScreenFormatOnItsOwnDelayInGameTime) {
  create([](AdsManager& a) { a.showAppOpenAd = true; });
  // Before the network reports ready, initialising is the only call made.
  EXPECT_EQ(net->calls, Calls{"initialise"});
  net->become_ready();
  deliver();
  EXPECT_EQ(net->only({"load "}), Calls{"load appopen"}) << "the app-open advert loads at once";

  engine.time().time_scale = 0.0;  // game time stands still: so do the loads
  engine.run_for(10.0);
  // The single load is the app-open one from before; ten seconds of real stepping moved no timer.
  EXPECT_EQ(net->only({"load "}).size(), 1u);
  engine.time().time_scale = 1.0;

  // Each list is cumulative. A time just before two seconds and one just after bracket the first
  // delay, and the following loads come a second apart.
  const struct {
    double at;
    Calls loads;
  } checkpoints[] = {
      {1.9, {}},
      {2.1, {"load int-0"}},
      {3.1, {"load int-0", "load int-1"}},
      {4.1, {"load int-0", "load int-1", "load int-2"}},
      {5.1, {"load int-0", "load int-1", "load int-2", "load video"}},
      {6.1, {"load int-0", "load int-1", "load int-2", "load video", "load rinter"}},
  };
  double now = 0.0;
  for (const auto& c : checkpoints) {
    // Steps only the difference, for example 0.2 seconds from 1.9 to 2.1, so the checkpoints must
    // be in ascending order.
    engine.run_for(c.at - now);
    now = c.at;
    Calls loads = net->only({"load "});
    // The calls are never cleared in this test, so the app-open load stays at the front of every
    // list.
    loads.erase(loads.begin());  // the app-open load
    EXPECT_EQ(loads, c.loads) << "at " << c.at << " s";
  }
}

// The fixture's default setup does not set the switch, so a return to the foreground must neither
// create nor show anything.
TEST_F(AdsTest, WithoutTheAppOpenSwitchNoAppOpenAdvertLoadsOrShows) {
  ready();
  net->app_state(cb::AppState::Background);
  net->app_state(cb::AppState::Foreground);
  deliver();
  EXPECT_TRUE(net->only({"create AppOpen", "show "}).empty());
}

}  // namespace
