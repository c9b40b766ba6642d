// The facade's app-open advert: shown on returning to the foreground unless a full-screen advert
// is on screen, its handlers, their log texts and the banners around it.
#include "services/ads_fixture.h"

#include "platform/log.h"
#include "support/must.h"

#include <string>
#include <vector>

using cb::AdEvent;
using cb::AdId;
using cb::AdsManager;
using cb::AppState;
using cb::test::AdsTest;
using Calls = std::vector<std::string>;

namespace {

// Drives the app-open advert through the scripted network with the app-open switch on. Events and
// app-state changes are queued on the network and reach the facade at the next frame, so each test
// emits, delivers, then compares the recorded calls in order. The fixture starts after the timed
// loads were requested but not answered, which means no advert is held until a test answers its
// load.
class AdsAppOpen : public AdsTest {
 protected:
  AdsManager* facade_ = nullptr;
  cb::LogCapture log;

  void SetUp() override {
    AdsTest::SetUp();
    // The switch has to be set inside the setup callback, because the facade reads its settings as
    // the scene starts.
    facade_ = &ready([](AdsManager& a) { a.showAppOpenAd = true; });
  }
  AdsManager& ads() { return cb::test::must(facade_, "the advert facade"); }

  /// The app-open advert has loaded and is held.
  AdId held() { return load_newest("appopen"); }
  // One full trip away and back; both states are queued before the single frame that delivers
  // them.
  void come_back() {
    net->app_state(AppState::Background);
    net->app_state(AppState::Foreground);
    deliver();
  }
  void show_all_banners() {
    ads().showBannerTop();
    ads().showBannerBottom();
    ads().showBannerTopLeft();
    ads().showBannerTopRight();
    ads().showBannerBottomLeft();
    ads().showBannerBottomRight();
    ads().showBannerCenter();
  }
};

TEST_F(AdsAppOpen, ReturningShowsTheHeldAdvertAndHidesTheBannersInOrder) {
  const AdId ad = held();
  EXPECT_TRUE(ads().IsAdAvailable());
  show_all_banners();
  // Drops the calls that created the banners, leaving only what the return causes.
  net->calls.clear();
  come_back();
  // The hide order is the facade's own: Center comes before Bottom, although the banners were
  // shown with Bottom second and Center last. The banners are hidden, not destroyed, so they can
  // be shown again later.
  EXPECT_EQ(net->only({"show ", "hide "}),
            (Calls{"show appopen", "hide banner Top", "hide banner TopLeft", "hide banner TopRight",
                   "hide banner Center", "hide banner Bottom", "hide banner BottomLeft", "hide banner BottomRight"}));

  emit(ad, AdEvent::Kind::Presented);
  deliver();
  EXPECT_TRUE(ads().isShowingAppOpenAd);
  net->calls.clear();
  come_back();
  EXPECT_TRUE(net->only({"show "}).empty()) << "not twice while on screen";
}

TEST_F(AdsAppOpen, ReturningWhileAFullScreenAdvertIsOnScreenShowsNothing) {
  held();
  const AdId interstitial = load_newest("int-0");
  ads().showInterstitial();
  // The impression is what marks the interstitial as on screen; the show call alone does not.
  emit(interstitial, AdEvent::Kind::Impression);
  deliver();
  net->calls.clear();
  come_back();
  EXPECT_TRUE(net->calls.empty());
}

TEST_F(AdsAppOpen, ReturningWithNoAdvertHeldOnlyStartsALoad) {
  come_back();
  EXPECT_EQ(net->calls, (Calls{"create AppOpen appopen", "load appopen"}));
}

TEST_F(AdsAppOpen, DismissedLogsForgetsReloadsAndShowsTheBannersAgain) {
  const AdId ad = held();
  show_all_banners();
  come_back();
  emit(ad, AdEvent::Kind::Presented);
  emit(ad, AdEvent::Kind::Impression);
  // Goes to the network directly because the fixture's emit carries no currency or value.
  net->emit(ad, AdEvent::Kind::Paid, "", "USD", 1500);
  emit(ad, AdEvent::Kind::Closed);
  // The events are still queued here, so everything recorded after this line comes from their
  // handlers.
  net->calls.clear();
  deliver();
  // Four events give three lines, since Presented writes none.
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"Recorded ad impression",
                                                   "Received paid event. (currency: USD, value: 1500",
                                                   "Closed app open ad"}));
  // Zero means that no advert is held.
  EXPECT_EQ(ads().thisAppOpenAd, 0u);
  EXPECT_FALSE(ads().isShowingAppOpenAd);
  EXPECT_EQ(net->only({"load ", "show "}),
            (Calls{"load appopen", "show banner Top", "show banner TopLeft", "show banner TopRight", "show banner Center",
                   "show banner Bottom", "show banner BottomLeft", "show banner BottomRight"}));
}

TEST_F(AdsAppOpen, FailuresAreLoggedWithTheirReason) {
  const AdId ad = held();
  come_back();
  net->calls.clear();
  emit(ad, AdEvent::Kind::PresentFailed, "window lost");
  deliver();
  EXPECT_TRUE(log.contains("Failed to present the ad (reason: window lost)"));
  EXPECT_FALSE(ads().IsAdAvailable());
  // A failed presentation drops the advert and requests a new one at once, unlike the failed load
  // below.
  EXPECT_EQ(net->only({"load "}), Calls{"load appopen"});

  net->answer_load(net->newest("appopen"), false, "no fill");
  deliver();
  EXPECT_TRUE(log.contains("Failed to load the ad. (reason: no fill)"));
  EXPECT_FALSE(ads().IsAdAvailable());
  net->calls.clear();
  engine.run_for(30.0);
  EXPECT_TRUE(net->calls.empty()) << "a failed load waits for the next return";
}

}  // namespace
