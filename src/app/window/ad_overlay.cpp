#include "app/window/ad_overlay.h"

#include "app/window/ui_draw.h"
#include "platform/house_ad_network.h"

#include <algorithm>

namespace cb::app {

namespace {
constexpr glm::vec4 kCard{0.97f, 0.97f, 0.95f, 1.0f};
constexpr glm::vec4 kInk{0.08f, 0.09f, 0.12f, 1.0f};
constexpr glm::vec4 kAccent{0.95f, 0.55f, 0.1f, 1.0f};
}  // namespace

AdOverlay::AdOverlay(HouseAdNetwork* ads) : ads_(ads) {}

void AdOverlay::attach(glm::vec2 screen) {
  if (!ads_) return;
  ads_->set_auto_close(false);
  ads_->set_screen_width(static_cast<int>(screen.x / ui_scale(screen)));
}

bool AdOverlay::covering() const { return ads_ && ads_->shown().has_value(); }

ScreenBox AdOverlay::close_button(glm::vec2 screen) {
  const float k = ui_scale(screen);
  return {{screen.x - 90.0f * k, 20.0f * k}, {screen.x - 20.0f * k, 90.0f * k}};
}

ScreenBox AdOverlay::banner_box(int position, int width, int height, glm::vec2 screen) {
  const float k = ui_scale(screen);
  const glm::vec2 size{static_cast<float>(width) * k, static_cast<float>(height) * k};
  glm::vec2 at{(screen.x - size.x) / 2.0f, 0.0f};
  switch (static_cast<BannerPosition>(position)) {
    case BannerPosition::Top: break;
    case BannerPosition::Bottom: at.y = screen.y - size.y; break;
    case BannerPosition::TopLeft: at.x = 0.0f; break;
    case BannerPosition::TopRight: at.x = screen.x - size.x; break;
    case BannerPosition::BottomLeft: at = {0.0f, screen.y - size.y}; break;
    case BannerPosition::BottomRight: at = screen - size; break;
    case BannerPosition::Center: at = (screen - size) / 2.0f; break;
  }
  return {at, at + size};
}

bool AdOverlay::pointer_down(glm::vec2 p, glm::vec2 screen) {
  if (!ads_) return false;
  if (ads_->shown()) {
    if (close_button(screen).contains(p)) ads_->close_shown();
    return true;
  }
  for (const auto& b : ads_->visible_banners())
    if (banner_box(static_cast<int>(b.position), b.width, b.height, screen).contains(p)) return true;
  return false;
}

void AdOverlay::close() {
  if (ads_ && ads_->shown()) ads_->close_shown();
}

void AdOverlay::draw(UiBatch& ui, glm::vec2 screen) {
  if (!ads_) return;
  const float k = ui_scale(screen);
  for (const auto& b : ads_->visible_banners()) {
    const ScreenBox box = banner_box(static_cast<int>(b.position), b.width, b.height, screen);
    ui.rect(box, kCard);
    ui.frame(box, kAccent, std::max(1.0f, 2.0f * k));
    const std::string title = b.advert.title.empty() ? "citybus" : b.advert.title;
    const float px = std::min(box.size().y * 0.45f, 26.0f * k);
    ui.text({box.min, {box.max.x, box.min.y + box.size().y * 0.6f}}, title, px, kInk);
    if (!b.advert.text.empty())
      ui.text({{box.min.x, box.min.y + box.size().y * 0.55f}, box.max}, b.advert.text, px * 0.6f, kInk);
    if (b.test) ui.text({{box.min.x + 4.0f, box.min.y}, {box.min.x + 60.0f * k, box.min.y + 14.0f * k}}, "Test Ad", 11.0f * k, kAccent, 0.0f);
  }
  const auto shown = ads_->shown();
  if (!shown) return;
  ui.rect({{0.0f, 0.0f}, screen}, {0.0f, 0.0f, 0.0f, 0.82f});
  const ScreenBox card{{screen.x * 0.15f, screen.y * 0.15f}, {screen.x * 0.85f, screen.y * 0.85f}};
  ui.rect(card, kCard);
  ui.frame(card, kAccent, 4.0f * k);
  const std::string title = shown->advert.title.empty() ? "citybus" : shown->advert.title;
  const float h = card.size().y;
  ui.text({{card.min.x, card.min.y + h * 0.12f}, {card.max.x, card.min.y + h * 0.35f}}, title, 54.0f * k, kInk);
  ui.text({{card.min.x + 30.0f * k, card.min.y + h * 0.38f}, {card.max.x - 30.0f * k, card.min.y + h * 0.62f}},
          shown->advert.text.empty() ? "A house advert" : shown->advert.text, 28.0f * k, kInk);
  if (shown->test) ui.text({{card.min.x + 12.0f * k, card.min.y + 8.0f * k}, {card.min.x + 160.0f * k, card.min.y + 36.0f * k}}, "Test Ad", 20.0f * k, kAccent, 0.0f);
  const bool rewarded = shown->format == AdFormat::RewardedVideo || shown->format == AdFormat::RewardedInterstitial;
  const float done = shown->duration > 0.0 ? static_cast<float>(std::min(1.0, shown->elapsed / shown->duration)) : 1.0f;
  if (rewarded) {
    const ScreenBox bar{{card.min.x + 40.0f * k, card.max.y - h * 0.2f}, {card.max.x - 40.0f * k, card.max.y - h * 0.2f + 18.0f * k}};
    ui.rect(bar, {0.8f, 0.8f, 0.8f, 1.0f});
    ui.rect({bar.min, {bar.min.x + bar.size().x * done, bar.max.y}}, kAccent);
    ui.text({{bar.min.x, bar.max.y + 4.0f * k}, {bar.max.x, bar.max.y + 34.0f * k}},
            done >= 1.0f ? "Reward earned: close to collect" : "Watch to the end for the reward", 20.0f * k, kInk);
  }
  const ScreenBox close = close_button(screen);
  ui.rect(close, {0.15f, 0.15f, 0.18f, 0.95f});
  ui.frame(close, {1.0f, 1.0f, 1.0f, 0.8f}, 2.0f * k);
  ui.line(close.min + glm::vec2(20.0f * k), close.max - glm::vec2(20.0f * k), 5.0f * k, {1, 1, 1, 1});
  ui.line({close.max.x - 20.0f * k, close.min.y + 20.0f * k}, {close.min.x + 20.0f * k, close.max.y - 20.0f * k}, 5.0f * k, {1, 1, 1, 1});
}

}  // namespace cb::app
