/*
 * Draws house adverts over the game's picture and keeps presses on them from reaching what lies
 * beneath. The ad network holds which banners and which full-screen advert are up; the overlay
 * keeps just handles to two scene objects, a full-area parent and its closing button. sync()
 * creates those objects and matches their active flags to the network, and a layout of them then
 * gives pointer_down() and draw() the button's box. Closing runs through the button's click, which
 * asks the network to close the advert. With a null network no objects are made and nothing is
 * drawn.
 */
#include "app/window/ad_overlay.h"

#include "app/window/ui_draw.h"
#include "platform/house_ad_network.h"
#include "platform/scene.h"
#include "platform/ui.h"

#include <algorithm>
#include <cmath>

namespace cb::app {

namespace {
constexpr glm::vec4 kStrip{0.09f, 0.11f, 0.15f, 1.0f};
constexpr glm::vec4 kCard{0.97f, 0.97f, 0.95f, 1.0f};
constexpr glm::vec4 kInk{0.08f, 0.09f, 0.12f, 1.0f};
constexpr glm::vec4 kMuted{0.35f, 0.37f, 0.42f, 1.0f};
constexpr glm::vec4 kAccent{0.95f, 0.55f, 0.1f, 1.0f};

// Banner widths in the strip, in reference pixels: a standard banner at least,
// a leaderboard at most.
constexpr float kBannerMinWidth = 320.0f;
constexpr float kBannerMaxWidth = 728.0f;

enum class Side { Left, Middle, Right };

// Top and bottom positions fall together, since a banner's height on screen comes from the strip
// alone. The default also takes values that banner_box() casts from a plain int.
Side side_of(BannerPosition p) {
  switch (p) {
    case BannerPosition::TopLeft:
    case BannerPosition::BottomLeft:
      return Side::Left;
    case BannerPosition::TopRight:
    case BannerPosition::BottomRight:
      return Side::Right;
    default:
      return Side::Middle;
  }
}

GameObject* live(const ObjectHandle& h) { return h.get(); }

}  // namespace

AdOverlay::AdOverlay(HouseAdNetwork* ads) : ads_(ads) {}

// Turns auto-close off, so that ending an advert is left to the button made in sync(). The width
// is passed in reference pixels, not window pixels: 1920 at a scale of 1.5 is 1280, capped to 728.
void AdOverlay::attach(glm::vec2 screen) {
  if (!ads_) return;
  ads_->set_auto_close(false);
  ads_->set_screen_width(static_cast<int>(std::min(screen.x / ui_scale(screen), kBannerMaxWidth)));
}

// Builds the two objects when either handle is empty, so a first call and a lost object take the
// same path. Other calls only switch active flags, and only where they differ from the wanted
// state.
void AdOverlay::sync(Scene& persistent) {
  if (!ads_) return;
  if (!live(screen_) || !live(close_)) {
    GameObject& screen = persistent.create(kScreenName, false);
    screen.add<UiRect>();  // the whole widget area; draws nothing itself
    GameObject& close = screen.add_child(kCloseName);
    UiRect& r = close.add<UiRect>();
    // Both anchors sit on the top right corner, so the offsets alone set the size: a square of 92
    // - 24 = 68 units, 24 in from each edge.
    r.anchor_min = r.anchor_max = {1.0f, 1.0f};
    r.offset_min = {-92.0f, -92.0f};
    r.offset_max = {-24.0f, -24.0f};
    // The callback copies the network pointer rather than capturing the overlay, so the network
    // must live as long as the button can be clicked.
    close.add<Button>().bind(kCloseName, [ads = ads_] { ads->close_shown(); });
    screen_ = ObjectHandle(&screen);
    close_ = ObjectHandle(&close);
  }
  const auto shown = ads_->shown();
  // An advert shorter than kCloseDelay becomes closable at its own end. The small tolerance
  // absorbs rounding in the elapsed time, which could otherwise delay the button by a frame.
  const bool closable = shown && shown->elapsed + 1e-6 >= std::min(kCloseDelay, shown->duration);
  if (live(screen_)->active_self() != shown.has_value()) live(screen_)->set_active(shown.has_value());
  if (live(close_)->active_self() != closable) live(close_)->set_active(closable);
}

bool AdOverlay::covering() const { return ads_ && ads_->shown().has_value(); }

// Shared by draw() and pointer_down(), so the pressed area matches the drawn one. The side margins
// win over the minimum width: at scale 1 on a screen 300 wide, a 320 banner shrinks to 300 - 48 =
// 252.
ScreenBox AdOverlay::banner_box(int position, int width, glm::vec2 screen) {
  const float k = ui_scale(screen);
  const ScreenBox strip = banner_strip(screen);
  const float pad = 4.0f * k, margin = 24.0f * k;
  // Any banner takes the strip's height; its width stays between a standard
  // one's and a leaderboard's.
  const float w =
      std::min(std::clamp(static_cast<float>(width), kBannerMinWidth, kBannerMaxWidth) * k, screen.x - 2.0f * margin);
  float x = (screen.x - w) / 2.0f;
  switch (side_of(static_cast<BannerPosition>(position))) {
    case Side::Left:
      x = margin;
      break;
    case Side::Right:
      x = screen.x - margin - w;
      break;
    case Side::Middle:
      break;
  }
  return {{x, strip.min.y + pad}, {x + w, strip.max.y - pad}};
}

// Returns true when an advert takes the press. A full-screen advert takes presses anywhere, on the
// button or off it; a banner takes those inside its box and does nothing else with them.
bool AdOverlay::pointer_down(glm::vec2 p, const UiLayout& layout) {
  if (!ads_) return false;
  if (ads_->shown()) {
    GameObject* close = live(close_);
    const ScreenBox* box = close ? box_of(layout, close) : nullptr;
    if (box && box->contains(p))
      if (Button* b = close->get<Button>()) b->click();
    return true;
  }
  const glm::vec2 screen = layout.screen;
  for (const auto& b : ads_->visible_banners())
    if (banner_box(static_cast<int>(b.position), b.width, screen).contains(p)) return true;
  return false;
}

void AdOverlay::close() {
  if (GameObject* close = live(close_))
    if (Button* b = close->get<Button>()) b->click();
}

// Rounds up, so 2.1 seconds reads 3 and 0 appears only once no time is left.
std::string AdOverlay::countdown_label(double seconds) {
  return "Continue in " + std::to_string(static_cast<int>(std::ceil(std::max(0.0, seconds))));
}

void AdOverlay::draw(UiBatch& ui, const UiLayout& layout, glm::vec2 screen) {
  const float k = ui_scale(screen);
  if (!ads_) return;
  // The strip is drawn only under a banner: without one the world shows to the window's edge.
  // The widgets keep clear of it all the same, so nothing moves under a finger when one comes.
  const auto banners = ads_->visible_banners();
  if (!banners.empty()) ui.rect(banner_strip(screen), kStrip);
  for (const auto& b : banners) {
    const ScreenBox box = banner_box(static_cast<int>(b.position), b.width, screen);
    ui.rect(box, kCard);
    ui.frame(box, kAccent, std::max(1.0f, 2.0f * k));
    const float pad = 10.0f * k;
    const ScreenBox inner{{box.min.x + pad, box.min.y}, {box.max.x - pad, box.max.y}};
    const std::string title = b.advert.title.empty() ? "citybus" : b.advert.title;
    const float mid = box.min.y + box.size().y * 0.55f;
    ui.text({inner.min, {inner.max.x, mid}}, title, 20.0f * k, kInk);
    if (!b.advert.text.empty()) ui.text({{inner.min.x, mid}, inner.max}, b.advert.text, 14.0f * k, kMuted);
    if (b.test)
      ui.text({{box.min.x + 4.0f * k, box.min.y + 2.0f * k}, {box.min.x + 60.0f * k, box.min.y + 16.0f * k}}, "Test Ad",
              14.0f * k, kAccent, 0.0f);
  }
  const auto shown = ads_->shown();
  if (!shown) return;
  // Drawn after the banners, so the dimming covers them too.
  ui.rect({{0.0f, 0.0f}, screen}, {0.0f, 0.0f, 0.0f, 0.82f});
  const ScreenBox card{{screen.x * 0.15f, screen.y * 0.15f}, {screen.x * 0.85f, screen.y * 0.85f}};
  ui.rect(card, kCard);
  ui.frame(card, kAccent, 4.0f * k);
  const std::string title = shown->advert.title.empty() ? "citybus" : shown->advert.title;
  const float h = card.size().y;
  ui.text({{card.min.x, card.min.y + h * 0.12f}, {card.max.x, card.min.y + h * 0.35f}}, title, 44.0f * k, kInk);
  ui.text({{card.min.x + 30.0f * k, card.min.y + h * 0.38f}, {card.max.x - 30.0f * k, card.min.y + h * 0.62f}},
          shown->advert.text.empty() ? "A house advert" : shown->advert.text, 28.0f * k, kInk);
  if (shown->test)
    ui.text({{card.min.x + 12.0f * k, card.min.y + 8.0f * k}, {card.min.x + 160.0f * k, card.min.y + 36.0f * k}},
            "Test Ad", 20.0f * k, kAccent, 0.0f);
  const bool rewarded = shown->format == AdFormat::RewardedVideo || shown->format == AdFormat::RewardedInterstitial;
  // A zero duration counts as finished, which also avoids dividing by it. The cap keeps the bar
  // inside its frame when the advert stays up past its end.
  const float done = shown->duration > 0.0 ? static_cast<float>(std::min(1.0, shown->elapsed / shown->duration)) : 1.0f;
  if (rewarded) {
    const ScreenBox bar{{card.min.x + 40.0f * k, card.max.y - h * 0.2f},
                        {card.max.x - 40.0f * k, card.max.y - h * 0.2f + 18.0f * k}};
    ui.rect(bar, {0.8f, 0.8f, 0.8f, 1.0f});
    ui.rect({bar.min, {bar.min.x + bar.size().x * done, bar.max.y}}, kAccent);
    ui.text({{bar.min.x, bar.max.y + 4.0f * k}, {bar.max.x, bar.max.y + 34.0f * k}},
            done >= 1.0f ? "Reward earned: close to collect" : "Watch to the end for the reward", 20.0f * k, kInk);
  }
  GameObject* close = live(close_);
  // Tests the whole hierarchy because the button's parent can be inactive too. A button without a
  // box in this layout also falls back to the countdown.
  const ScreenBox* box = close && close->active_in_hierarchy() ? box_of(layout, close) : nullptr;
  if (!box) {
    // Until the button appears, a labelled countdown sits where it will be, right-aligned to it.
    const double left = std::max(0.0, std::min(kCloseDelay, shown->duration) - shown->elapsed);
    const ScreenBox at{{screen.x - 244.0f * k, 24.0f * k}, {screen.x - 24.0f * k, 72.0f * k}};
    ui.rect(at, {0.05f, 0.06f, 0.08f, 0.85f});
    ui.frame(at, {1.0f, 1.0f, 1.0f, 0.35f}, std::max(1.0f, k));
    ui.text(at, countdown_label(left), 20.0f * k, {1.0f, 1.0f, 1.0f, 0.9f});
    return;
  }
  const ScreenBox c = *box;
  // Insets the cross by 30% on each side, leaving its strokes the middle 40% of the button.
  const float in = c.size().x * 0.3f;
  ui.rect(c, {0.15f, 0.15f, 0.18f, 0.95f});
  ui.frame(c, {1.0f, 1.0f, 1.0f, 0.8f}, 2.0f * k);
  ui.line(c.min + glm::vec2(in), c.max - glm::vec2(in), 5.0f * k, {1, 1, 1, 1});
  ui.line({c.max.x - in, c.min.y + in}, {c.min.x + in, c.max.y - in}, 5.0f * k, {1, 1, 1, 1});
}

}  // namespace cb::app
