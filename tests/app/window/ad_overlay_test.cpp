/*
 * Checks where advert banners land on the screen and how the overlay holds back input while an
 * advert is up. The banner checks are pure geometry, repeated for three window sizes. Tests that
 * need an advert build a Shown, which hands a network to an engine, loads and shows a rewarded
 * advert, and then moves time through step(), so the overlay syncs after the engine's frame.
 * Closing is tried by calling close(), by pressing the button by name and by a pointer press at
 * its centre.
 */
#include "app/window/ad_overlay.h"

#include "app/scene_lookup.h"
#include "platform/engine.h"
#include "platform/house_ad_network.h"
#include "support/named_rows.h"

#include <gtest/gtest.h>

#include <memory>

namespace cb::app {
namespace {

// Strict comparisons, so boxes that merely share an edge do not overlap: with x ranges 0 to 300
// and 300 to 600, 300 < 300 fails and the result is false.
bool overlaps(const ScreenBox& a, const ScreenBox& b) {
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}
// Inclusive, unlike overlaps: a banner flush with the strip's edge still counts as inside.
bool inside(const ScreenBox& inner, const ScreenBox& outer) {
  return inner.min.x >= outer.min.x && inner.min.y >= outer.min.y && inner.max.x <= outer.max.x && inner.max.y <= outer.max.y;
}

struct BannerCase {
  const char* name;
  glm::vec2 screen;
};
CITYBUS_ROWS_PRINT_AS_NAME(BannerCase)

class BannerStrip : public ::testing::TestWithParam<BannerCase> {};

TEST_P(BannerStrip, BannersStayInTheStripClearOfTheWidgetsAndOfEachOther) {
  const glm::vec2 screen = GetParam().screen;
  const ScreenBox strip = banner_strip(screen);
  EXPECT_FLOAT_EQ(strip.max.y, screen.y);
  EXPECT_FALSE(overlaps(strip, widget_area(screen)));
  // What the game asks for: an adaptive banner top right (the network's full width) and a
  // rectangle bottom left, both on screen at once on the completion panel.
  const ScreenBox right = AdOverlay::banner_box(static_cast<int>(BannerPosition::TopRight), 1280, screen);
  const ScreenBox left = AdOverlay::banner_box(static_cast<int>(BannerPosition::BottomLeft), 300, screen);
  // The right banner is requested at 1280, as wide as the hd screen and wider than the xga one
  // (1024), so these checks also cover a request too wide to sit beside the left banner.
  for (const ScreenBox& b : {right, left}) {
    EXPECT_TRUE(inside(b, strip));
    EXPECT_FALSE(overlaps(b, widget_area(screen)));
  }
  EXPECT_FALSE(overlaps(left, right));
  EXPECT_LT(left.centre().x, screen.x / 2.0f);
  EXPECT_GT(right.centre().x, screen.x / 2.0f);
  const ScreenBox top = AdOverlay::banner_box(static_cast<int>(BannerPosition::Top), 320, screen);
  EXPECT_NEAR(top.centre().x, screen.x / 2.0f, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Sizes, BannerStrip,
                         ::testing::Values(BannerCase{"hd", {1280, 720}}, BannerCase{"full_hd", {1920, 1080}},
                                           BannerCase{"xga", {1024, 768}}),
                         cb::test::RowName{});

// An engine on our network with a shown rewarded advert, the overlay attached as the window does.
struct Shown {
  Engine engine;
  // Borrowed: the engine takes ownership in the constructor. The overlay uses the same pointer and
  // is declared after the engine, so it is destroyed first, while the network still exists.
  HouseAdNetwork* ads = nullptr;
  std::unique_ptr<AdOverlay> overlay;
  std::vector<AdEvent::Kind> events;
  glm::vec2 screen{1280, 720};

  Shown() {
    HouseAdSettings settings;
    settings.load_latency = 0.0;
    settings.shown_seconds = 5.0;
    auto network = std::make_unique<HouseAdNetwork>(settings);
    ads = network.get();
    engine.set_ad_network(std::move(network));
    overlay = std::make_unique<AdOverlay>(ads);
    overlay->attach(screen);
    // The callback captures this, so a Shown has to stay where it was constructed.
    const AdId ad = ads->create(AdFormat::RewardedVideo, ads->test_unit(AdFormat::RewardedVideo),
                                [this](const AdEvent& e) { events.push_back(e.kind); });
    ads->load(ad);
    // With zero load latency this one step is enough between load and show; the step after show
    // lets the overlay pick the advert up.
    step(0.1);
    ads->show(ad);
    step(0.1);
  }
  void step(double dt) {
    engine.background_frame(dt);
    overlay->sync(engine.persistent_scene());
  }
  UiLayout layout() const { return layout_ui({&const_cast<Engine&>(engine).persistent_scene()}, screen); }
};

TEST(AdOverlay, TheCloseButtonAppearsAfterAFewSecondsAndScriptsPressIt) {
  Shown s;
  ASSERT_TRUE(s.overlay->covering());
  EXPECT_EQ(pressable_button(s.engine, AdOverlay::kCloseName), nullptr);  // not yet there
  EXPECT_TRUE(s.overlay->pointer_down({640, 360}, s.layout()));          // the game underneath gets nothing
  s.overlay->close();                                                     // nor do the keys close it yet
  EXPECT_TRUE(s.overlay->covering());
  s.step(AdOverlay::kCloseDelay);
  ASSERT_NE(pressable_button(s.engine, AdOverlay::kCloseName), nullptr);
  EXPECT_TRUE(press_button(s.engine, AdOverlay::kCloseName));
  s.step(0.1);
  EXPECT_FALSE(s.overlay->covering());
  EXPECT_EQ(pressable_button(s.engine, AdOverlay::kCloseName), nullptr);  // gone with the advert
  // Only the last event is compared, so the kinds that came before it are left open.
  EXPECT_EQ(s.events.back(), AdEvent::Kind::Closed);
  EXPECT_FALSE(s.overlay->pointer_down({640, 360}, s.layout()));
}

TEST(AdOverlay, AClickOnTheCloseButtonClosesLikeAnyButton) {
  Shown s;
  s.step(AdOverlay::kCloseDelay);
  // Taken after the delay has been stepped, so the button is in it; the same layout then gives the
  // box and receives the press.
  const UiLayout layout = s.layout();
  const GameObject* close = find_objects(s.engine, AdOverlay::kCloseName).front();
  const ScreenBox* box = box_of(layout, close);
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(inside(*box, widget_area(s.screen)));
  EXPECT_TRUE(s.overlay->pointer_down(box->centre(), layout));
  s.step(0.1);
  EXPECT_FALSE(s.overlay->covering());
}

TEST(AdOverlay, TheCountdownSaysWhatItCountsTo) {
  EXPECT_EQ(AdOverlay::countdown_label(3.0), "Continue in 3");
  EXPECT_EQ(AdOverlay::countdown_label(2.2), "Continue in 3");  // whole seconds, rounded up
  EXPECT_EQ(AdOverlay::countdown_label(0.01), "Continue in 1");
  // Past the end the label stays at 0 instead of showing a negative number.
  EXPECT_EQ(AdOverlay::countdown_label(-0.5), "Continue in 0");
}

TEST(AdOverlay, WithoutANetworkItTakesNothing) {
  AdOverlay overlay(nullptr);
  EXPECT_FALSE(overlay.covering());
  UiLayout layout;
  layout.screen = {1280, 720};
  EXPECT_FALSE(overlay.pointer_down({1, 1}, layout));
}

}  // namespace
}  // namespace cb::app
