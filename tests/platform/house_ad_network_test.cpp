// Our house advertising network: load latency, the share of failed loads, full-screen shows that
// close by themselves (headless) or when the front end says so, rewards, banners and focus.
#include "platform/house_ad_network.h"
#include "support/named_rows.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using cb::AdEvent;
using cb::AdFormat;
using cb::AdId;
using cb::HouseAdNetwork;
using Kinds = std::vector<AdEvent::Kind>;
using K = AdEvent::Kind;

namespace {

constexpr double kFrame = 1.0 / 60.0;

class HouseAdNetworkTest : public ::testing::Test {
 protected:
  // A load takes 1.5 s, none fail, a showing lasts 5 s, and there is one advert to show. Until a
  // test says otherwise, showings close by themselves.
  HouseAdNetwork net{cb::HouseAdSettings{1.5, 0.0, 5.0, {{"Garage", "New paint"}}}};
  Kinds heard;
  std::vector<std::string> messages;

  // Kind and message are recorded in step, so equal indexes belong to the same event. All adverts
  // of a test share these two lists.
  AdId advert(AdFormat format, std::string unit = "house-unit") {
    return net.create(format, std::move(unit), [this](const AdEvent& e) {
      heard.push_back(e.kind);
      messages.push_back(e.message);
    });
  }
  /// Frames of the fake clock, as the engine would run them.
  void run(double seconds) {
    // Rounded, not cut off, because a quotient such as 1.6 / kFrame may land just below 96 and
    // would lose a frame.
    for (long i = std::lround(seconds / kFrame); i > 0; --i) net.frame_start(kFrame);
  }
  // Gives an advert that is ready to show. 1.6 s is just past the 1.5 s latency, and the lists are
  // cleared so that a test sees only what follows. Frames run here, so calling it during a showing
  // would also use up that showing's time.
  AdId loaded(AdFormat format) {
    const AdId ad = advert(format);
    net.load(ad);
    run(1.6);
    heard.clear();
    messages.clear();
    return ad;
  }
};

TEST_F(HouseAdNetworkTest, ALoadAnswersAfterTheLatency) {
  const AdId ad = advert(AdFormat::Interstitial);
  net.load(ad);
  // 1.45 s is 87 frames, three short of the latency; the 0.1 s below brings the total to 93.
  run(1.45);
  EXPECT_FALSE(net.is_loaded(ad));
  EXPECT_TRUE(heard.empty());
  run(0.1);
  EXPECT_TRUE(net.is_loaded(ad));
  EXPECT_EQ(heard, Kinds{K::Loaded});
}

struct ShareCase {
  double share;
  std::vector<bool> failed;  // of eight loads in a row
  // These rows have no name field, so the test name comes from the share: 0.25 gives
  // Share25Percent.
  std::string row_name() const {
    return "Share" + std::to_string(static_cast<int>(share * 100)) + "Percent";
  }
};
CITYBUS_ROWS_PRINT_AS_NAME(ShareCase)

class HouseAdNetworkShare : public HouseAdNetworkTest, public ::testing::WithParamInterface<ShareCase> {};

TEST_P(HouseAdNetworkShare, TheSetShareOfLoadsFailsSpreadEvenly) {
  // With no latency, one frame start is enough for each answer.
  net.configure(cb::HouseAdSettings{0.0, GetParam().share, 5.0, {}});
  std::vector<bool> failed;
  for (int i = 0; i < 8; ++i) {
    heard.clear();
    // A new advert each time on the same network, so the spacing of failures has to be kept by the
    // network and not by the advert. At a share of 0.25 it is the fourth and eighth loads that
    // fail.
    const AdId ad = advert(AdFormat::RewardedVideo);
    net.load(ad);
    net.frame_start(kFrame);
    ASSERT_EQ(heard.size(), 1u);
    failed.push_back(heard[0] == K::LoadFailed);
    EXPECT_EQ(net.is_loaded(ad), heard[0] == K::Loaded);
  }
  EXPECT_EQ(failed, GetParam().failed);
}

INSTANTIATE_TEST_SUITE_P(Shares, HouseAdNetworkShare,
                         ::testing::Values(ShareCase{0.0, {0, 0, 0, 0, 0, 0, 0, 0}},
                                           ShareCase{0.25, {0, 0, 0, 1, 0, 0, 0, 1}},
                                           ShareCase{0.5, {0, 1, 0, 1, 0, 1, 0, 1}},
                                           ShareCase{1.0, {1, 1, 1, 1, 1, 1, 1, 1}}),
    cb::test::RowName{});

// The fixture's failure share is 0, so the missing unit id is the only cause of the failure.
TEST_F(HouseAdNetworkTest, ALoadWithoutAUnitFails) {
  const AdId ad = advert(AdFormat::Interstitial, "");
  net.load(ad);
  run(1.6);
  EXPECT_EQ(heard, Kinds{K::LoadFailed});
  EXPECT_EQ(messages, std::vector<std::string>{"no unit id"});
}

struct ShowCase {
  const char* name;
  AdFormat format;
  Kinds at_end;
};
CITYBUS_ROWS_PRINT_AS_NAME(ShowCase)

class HouseAdNetworkHeadless : public HouseAdNetworkTest, public ::testing::WithParamInterface<ShowCase> {};

TEST_P(HouseAdNetworkHeadless, AShownAdvertClosesByItselfAfterItsTime) {
  const AdId ad = loaded(GetParam().format);
  net.show(ad);
  // Showing uses up the load at once, so the same advert has to be loaded again before another
  // show.
  EXPECT_FALSE(net.is_loaded(ad));
  ASSERT_TRUE(net.shown());
  EXPECT_EQ(net.shown()->advert.title, "Garage");
  // 4.9 s is 294 frames. The six frames after it make 300, exactly 5 s, and the closing events
  // must have arrived by that last one.
  run(4.9);
  EXPECT_EQ(heard, (Kinds{K::Presented, K::Impression}));
  EXPECT_TRUE(net.shown());
  heard.clear();
  run(0.1);
  // For rewarded formats the reward comes before the close, so a listener that acts on closing
  // already knows of it.
  EXPECT_EQ(heard, GetParam().at_end);
  EXPECT_FALSE(net.shown());
}

INSTANTIATE_TEST_SUITE_P(Formats, HouseAdNetworkHeadless,
                         ::testing::Values(ShowCase{"Interstitial", AdFormat::Interstitial, {K::Closed}},
                                           ShowCase{"AppOpen", AdFormat::AppOpen, {K::Closed}},
                                           ShowCase{"RewardedVideo", AdFormat::RewardedVideo, {K::Rewarded, K::Closed}},
                                           ShowCase{"RewardedInterstitial", AdFormat::RewardedInterstitial,
                                                    {K::Rewarded, K::Closed}}),
                         cb::test::RowName{});

TEST_F(HouseAdNetworkTest, WithAFrontEndThePlayerClosesAndOnlyAWholeViewingRewards) {
  // Now time alone no longer ends a showing; it only decides whether closing brings the reward.
  // Against the 5 s length, 2 s is too short and 6 s is enough.
  net.set_auto_close(false);
  const struct {
    double watched;
    Kinds at_close;
  } cases[] = {{2.0, {K::Closed}}, {6.0, {K::Rewarded, K::Closed}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.watched);
    const AdId ad = loaded(AdFormat::RewardedVideo);
    net.show(ad);
    run(c.watched);
    ASSERT_TRUE(net.shown()) << "stays until closed";
    // True even after 2 s, when closing pays nothing: the flag says that the advert offers a
    // reward, not that it has been earned.
    EXPECT_TRUE(net.shown()->rewarded);
    heard.clear();
    net.close_shown();
    // Closing only queues its events; they are heard at this frame start.
    net.frame_start(kFrame);
    EXPECT_EQ(heard, c.at_close);
  }
}

TEST_F(HouseAdNetworkTest, TheBackgroundStopsTheShownAdvertsClockAndIsReported) {
  std::vector<cb::AppState> states;
  net.subscribe_app_state([&](cb::AppState s) { states.push_back(s); });
  const AdId ad = loaded(AdFormat::Interstitial);
  net.show(ad);
  run(1.0);
  net.report_app_state(cb::AppState::Background);
  // Six times the length of a showing. If background time counted, the advert would be gone here;
  // instead 1.0 + 3.9 = 4.9 s leaves it up and a further 0.2 s ends it.
  run(30.0);
  EXPECT_TRUE(net.shown());
  net.report_app_state(cb::AppState::Foreground);
  run(3.9);
  EXPECT_TRUE(net.shown());
  run(0.2);
  EXPECT_FALSE(net.shown());
  EXPECT_EQ(states, (std::vector<cb::AppState>{cb::AppState::Background, cb::AppState::Foreground}));
}

TEST_F(HouseAdNetworkTest, AShowThatCannotHappenAnswersWhy) {
  // Both are loaded before either is shown, because `loaded` runs frames and clears the lists.
  const AdId on_screen = loaded(AdFormat::Interstitial);
  const AdId waiting = loaded(AdFormat::Interstitial);
  const AdId empty = advert(AdFormat::Interstitial);
  net.show(on_screen);
  net.show(waiting);
  net.frame_start(kFrame);
  EXPECT_EQ(messages.back(), "another advert is on screen");
  // A refused show does not use up the load, so this advert can be shown later.
  EXPECT_TRUE(net.is_loaded(waiting));
  // Lets the first advert close, so that the next refusal can only be due to the missing load.
  run(5.0);
  net.show(empty);
  net.frame_start(kFrame);
  EXPECT_EQ(heard.back(), K::PresentFailed);
  EXPECT_EQ(messages.back(), "the advert is not loaded");
}

TEST_F(HouseAdNetworkTest, AnAdvertDestroyedOnScreenFinishesItsShowing) {
  const AdId ad = loaded(AdFormat::RewardedVideo);
  net.show(ad);
  // The destroy is put off until the showing ends: the listener still gets its reward and close,
  // and only then does the id stop working, so the load below has no effect.
  net.destroy(ad);
  ASSERT_TRUE(net.shown());
  run(5.1);
  EXPECT_EQ(heard, (Kinds{K::Presented, K::Impression, K::Rewarded, K::Closed}));
  net.load(ad);
  run(2.0);
  EXPECT_FALSE(net.is_loaded(ad)) << "gone after it closed";
}

TEST_F(HouseAdNetworkTest, BannersShowOnceLoadedAtTheirSizeUntilHiddenOrDestroyed) {
  // Smart banners, and adaptive ones given no width, take their width from this value, hence the
  // 1000 in the table; adaptive(500) keeps its own.
  net.set_screen_width(1000);
  const struct {
    cb::BannerSize size;
    int width, height;
  } sizes[] = {{cb::BannerSize::standard(), 320, 50},  {cb::BannerSize::medium_rectangle(), 300, 250},
               {cb::BannerSize::smart(), 1000, 90},    {cb::BannerSize::adaptive(), 1000, 90},
               {cb::BannerSize::adaptive(500), 500, 75}};
  std::vector<AdId> banners;
  for (const auto& s : sizes) {
    banners.push_back(net.create_banner(HouseAdNetwork::kTestBanner, s.size, cb::BannerPosition::Top));
    net.load_banner(banners.back());
  }
  EXPECT_TRUE(net.visible_banners().empty()) << "not before the load answers";
  run(1.6);
  auto views = net.visible_banners();
  ASSERT_EQ(views.size(), std::size(sizes));
  // Views come back in the order the banners were created, which lets them be matched with the
  // table by index.
  for (std::size_t i = 0; i < views.size(); ++i) {
    EXPECT_EQ(views[i].width, sizes[i].width) << i;
    EXPECT_EQ(views[i].height, sizes[i].height) << i;
    EXPECT_TRUE(views[i].test);
  }

  net.hide_banner(banners[0]);
  net.destroy_banner(banners[1]);
  // Five banners less one hidden and one destroyed.
  EXPECT_EQ(net.visible_banners().size(), 3u);
  net.show_banner(banners[0]);
  net.show_banner(banners[1]);
  EXPECT_EQ(net.visible_banners().size(), 4u) << "a hidden banner comes back, a destroyed one does not";
}

TEST_F(HouseAdNetworkTest, InitialisingAnswersAtTheNextFrameStart) {
  bool ready = false;
  net.initialise([&] { ready = true; });
  // The callback must not run inside `initialise` itself, so a caller can finish its own setup
  // before hearing the answer.
  EXPECT_FALSE(ready);
  net.frame_start(kFrame);
  EXPECT_TRUE(ready);
  EXPECT_EQ(net.test_unit(AdFormat::RewardedVideo), HouseAdNetwork::kTestRewardedVideo);
}

}  // namespace
