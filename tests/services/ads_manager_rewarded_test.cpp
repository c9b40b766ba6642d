// The facade's rewarded formats: the reward hook's flags for fuel and toll, the video's reload,
// the rewarded interstitial, and the combined show and queries.
#include "services/ads_fixture.h"

#include "level/tool_plaza_controller.h"
#include "menu/main_menu.h"
#include "support/named_rows.h"

#include <string>
#include <vector>

using cb::AdEvent;
using cb::AdId;
using cb::AdsManager;
using cb::MainMenu;
using cb::test::AdsTest;
using Toll = cb::ToolPlazaController;
using Calls = std::vector<std::string>;

namespace {

// Follows the rewarded video and the rewarded interstitial from load to reward and reload. A
// reward ends in static flags on the menu and the toll plaza, with justfuel choosing between fuel
// and toll, and nothing changes until a frame delivers the queued events. The two formats differ
// in how they are kept: the video is asked for again on demand, while a rewarded interstitial
// stays held until a newer one has loaded. The combined operations prefer the video and fall back
// to the interstitial.
struct RewardCase {
  const char* name;
  bool justfuel;
  bool watched;  // the player saw the video to the end
  bool fuel, toll, menu;
};
CITYBUS_ROWS_PRINT_AS_NAME(RewardCase)

class AdsRewardHook : public AdsTest, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(AdsRewardHook, AWatchedVideoRaisesTheFlagForFuelOrTollAndTheMenu) {
  const RewardCase& c = GetParam();
  AdsManager& ads = ready();
  const AdId video = load_newest("video");
  // Must be set before the reward is delivered, since the hook reads it to choose the flag.
  Toll::justfuel = c.justfuel;
  ads.ShowRewardedVideoAd();
  EXPECT_EQ(net->calls, Calls{"show video"});

  emit(video, AdEvent::Kind::Impression);
  // A skipped video still has an impression and a close but no reward event, so its row expects
  // all three flags to stay down.
  if (c.watched) emit(video, AdEvent::Kind::Rewarded);
  emit(video, AdEvent::Kind::Closed);
  EXPECT_FALSE(MainMenu::showAd) << "nothing happens before the next frame start";
  // Cleared while the events are still queued, so the load checked at the end can only come from
  // their handlers.
  net->calls.clear();
  deliver();
  EXPECT_EQ(Toll::FuelAd, c.fuel);
  EXPECT_EQ(Toll::ToolAd, c.toll);
  EXPECT_EQ(MainMenu::showAd, c.menu);
  EXPECT_EQ(Toll::justfuel, c.justfuel) << "the hook leaves the request flag to the toll plaza";
  EXPECT_FALSE(ads.isAdAlreadyShowing);
  EXPECT_EQ(net->only({"load "}), Calls{"load video"}) << "a closed video reloads";
}

INSTANTIATE_TEST_SUITE_P(Flags, AdsRewardHook,
                         ::testing::Values(RewardCase{"Fuel", true, true, true, false, true},
                                           RewardCase{"Toll", false, true, false, true, true},
                                           RewardCase{"SkippedFuel", true, false, false, false, false}),
                         cb::test::RowName{});

TEST_F(AdsTest, AFailedVideoWaitsForTheNextShowAttemptWhichOnlyAsksForOne) {
  AdsManager& ads = ready();
  net->answer_load(net->newest("video"), false);
  engine.run_for(60.0);
  EXPECT_TRUE(net->calls.empty()) << "no retry on its own";
  ads.ShowRewardedVideoAd();
  // The failed advert is destroyed before a new one is created, and no show is recorded: the
  // player has to ask again once it has loaded.
  EXPECT_EQ(net->calls, (Calls{"destroy video", "create RewardedVideo video", "load video"}));
}

TEST_F(AdsTest, RewardedVideoReadinessAsksForALoadWhenNotLoaded) {
  // Uses create() and not ready(), because the first check needs a facade that has no video yet.
  AdsManager& ads = create();
  EXPECT_FALSE(ads.CheckIfRewardedVideoIsReady()) << "no video yet";
  EXPECT_TRUE(net->only({"load "}).empty());

  net->become_ready();
  // Long enough for the video's timed load at about five seconds, but short of the rewarded
  // interstitial's at about six.
  engine.run_for(5.5);
  net->calls.clear();
  // The timed request is still unanswered, so the query returns false and also issues a load of
  // its own.
  EXPECT_FALSE(ads.CheckIfRewardedVideoIsReady());
  EXPECT_EQ(net->only({"load "}), Calls{"load video"});

  // Takes the id from the facade after the query, and runs no frame: readiness follows the
  // network's state directly.
  net->answer_load(ads.videoAD, true);
  net->calls.clear();
  EXPECT_TRUE(ads.CheckIfRewardedVideoIsReady());
  EXPECT_TRUE(net->calls.empty());
}

TEST_F(AdsTest, RewardedInterstitialIsHeldFromItsLoadUntilANewerOneLoads) {
  AdsManager& ads = ready();
  const AdId first = net->newest("rinter");
  net->answer_load(first, false);
  deliver();
  EXPECT_FALSE(ads.checkIfRewardedInterstitialIsLoaded()) << "a failure is dropped";
  EXPECT_TRUE(net->only({"load "}).empty()) << "and not retried";

  ads.loadRewardedInterstitial();
  const AdId second = load_newest("rinter");
  // The id is taken over once the load has been delivered as a success.
  EXPECT_EQ(ads.rewardedInterstitialAD, second);

  ads.ShowRewardedInterstitial();
  emit(second, AdEvent::Kind::Presented);
  deliver();
  EXPECT_TRUE(ads.isAdAlreadyShowing);
  net->calls.clear();
  emit(second, AdEvent::Kind::Closed);
  deliver();
  EXPECT_FALSE(ads.isAdAlreadyShowing);
  EXPECT_EQ(net->only({"load "}), Calls{"load rinter"});
  // The reload was requested but not answered, so the check below returns true for an advert that
  // has already been shown.
  EXPECT_EQ(ads.rewardedInterstitialAD, second) << "the shown one stays held until another loads";
  EXPECT_TRUE(ads.checkIfRewardedInterstitialIsLoaded());

  const AdId third = load_newest("rinter");
  EXPECT_EQ(ads.rewardedInterstitialAD, third);
  // Only now, with its successor loaded, is the earlier advert destroyed.
  EXPECT_TRUE(net->adverts.at(second).destroyed);
}

TEST_F(AdsTest, ARewardedInterstitialThatFailsToPresentReloadsAndGrantsNothing) {
  AdsManager& ads = ready();
  const AdId held = load_newest("rinter");
  ads.ShowRewardedInterstitial();
  net->calls.clear();
  emit(held, AdEvent::Kind::PresentFailed, "gone");
  // A reward arriving after the failed presentation must have no effect, which the menu flag
  // confirms.
  emit(held, AdEvent::Kind::Rewarded);
  deliver();
  EXPECT_EQ(net->only({"load "}), Calls{"load rinter"});
  EXPECT_FALSE(ads.isAdAlreadyShowing);
  EXPECT_FALSE(MainMenu::showAd);
}

struct EitherCase {
  const char* name;
  bool video_loaded;
  bool interstitial_held;
  bool available;
  Calls at_once;      // shows and loads right away
  Calls one_s_later;  // and those one second of game time later
};
CITYBUS_ROWS_PRINT_AS_NAME(EitherCase)

class AdsVideoOrRewardedInterstitial : public AdsTest, public ::testing::WithParamInterface<EitherCase> {};

TEST_P(AdsVideoOrRewardedInterstitial, ShowsTheVideoFirstThenTheInterstitialElseLoadsBoth) {
  const EitherCase& c = GetParam();
  AdsManager& ads = ready();
  if (c.video_loaded) net->answer_load(net->newest("video"), true);
  if (c.interstitial_held) net->answer_load(net->newest("rinter"), true);
  deliver();
  net->calls.clear();
  // The calls are not cleared between this query and the show, so a load started by the query
  // would appear in the list compared next.
  EXPECT_EQ(ads.CheckIfRewardVideoRewardInterIsLoaded(), c.available);
  ads.ShowRewardVideoRewardInter();
  EXPECT_EQ(net->only({"show ", "load "}), c.at_once);
  net->calls.clear();
  engine.run_for(0.9);
  EXPECT_TRUE(net->only({"show ", "load "}).empty());
  // Together with the 0.9 seconds before, this makes 1.1 and so passes the one-second delay; the
  // earlier check proves that nothing comes too soon.
  engine.run_for(0.2);
  EXPECT_EQ(net->only({"show ", "load "}), c.one_s_later);
}

// With neither available, the video loads at once and the rewarded interstitial follows a second
// later. With only the interstitial held, it is shown and the missing video is requested at the
// same time.
INSTANTIATE_TEST_SUITE_P(
    Choice, AdsVideoOrRewardedInterstitial,
    ::testing::Values(EitherCase{"VideoLoaded", true, true, true, {"show video"}, {}},
                      EitherCase{"InterstitialHeld", false, true, true, {"show rinter", "load video"}, {}},
                      EitherCase{"Neither", false, false, false, {"load video"}, {"load rinter"}}),
    cb::test::RowName{});

}  // namespace
