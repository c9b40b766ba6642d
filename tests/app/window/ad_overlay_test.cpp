#include "app/window/ad_overlay.h"

#include "platform/house_ad_network.h"

#include <gtest/gtest.h>

namespace cb::app {
namespace {

TEST(AdOverlay, BannersSitAtTheirPositionsScaledWithTheWindow) {
  const glm::vec2 screen{1280, 720};
  const ScreenBox top_right = AdOverlay::banner_box(static_cast<int>(BannerPosition::TopRight), 320, 50, screen);
  EXPECT_FLOAT_EQ(top_right.max.x, 1280.0f);
  EXPECT_FLOAT_EQ(top_right.min.y, 0.0f);
  EXPECT_FLOAT_EQ(top_right.size().x, 320.0f);
  const ScreenBox bottom_left = AdOverlay::banner_box(static_cast<int>(BannerPosition::BottomLeft), 300, 250, {2560, 1440});
  EXPECT_FLOAT_EQ(bottom_left.min.x, 0.0f);
  EXPECT_FLOAT_EQ(bottom_left.max.y, 1440.0f);
  EXPECT_FLOAT_EQ(bottom_left.size().y, 500.0f);
}

TEST(AdOverlay, TheCloseButtonClosesTheAdvertAndTakesEveryPress) {
  HouseAdSettings settings;
  settings.load_latency = 0.0;
  settings.shown_seconds = 5.0;
  HouseAdNetwork ads(settings);
  AdOverlay overlay(&ads);
  const glm::vec2 screen{1280, 720};
  overlay.attach(screen);
  std::vector<AdEvent::Kind> events;
  const AdId ad = ads.create(AdFormat::RewardedVideo, ads.test_unit(AdFormat::RewardedVideo),
                             [&](const AdEvent& e) { events.push_back(e.kind); });
  ads.load(ad);
  ads.frame_start(0.1);
  ASSERT_TRUE(ads.is_loaded(ad));
  ads.show(ad);
  ads.frame_start(0.1);
  ASSERT_TRUE(overlay.covering());
  ads.frame_start(30.0);  // the window turned auto-close off: it stays until closed
  EXPECT_TRUE(overlay.covering());
  EXPECT_TRUE(overlay.pointer_down({640, 360}, screen));  // the game underneath gets nothing
  EXPECT_TRUE(overlay.covering());
  EXPECT_TRUE(overlay.pointer_down(AdOverlay::close_button(screen).centre(), screen));
  ads.frame_start(0.1);
  EXPECT_FALSE(overlay.covering());
  EXPECT_FALSE(overlay.pointer_down({640, 360}, screen));
}

TEST(AdOverlay, WithoutANetworkItTakesNothing) {
  AdOverlay overlay(nullptr);
  EXPECT_FALSE(overlay.covering());
  EXPECT_FALSE(overlay.pointer_down({1, 1}, {1280, 720}));
}

}  // namespace
}  // namespace cb::app
