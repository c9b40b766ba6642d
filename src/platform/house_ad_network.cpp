/*
 * Plays house adverts against a clock that moves only in advance(). A load fixes its outcome when
 * asked but holds it until the latency has passed, and advance() then turns it into a loaded
 * advert or a failure. show() takes the single full-screen slot, shown_, and finish_shown() frees
 * it, called by close_shown() or by the auto-close timer. Full-screen adverts tell their listeners
 * through post(); banners post nothing and are read through visible_banners(). Both kinds share
 * the id counter, the failure credit and the advert rotation.
 */
#include "platform/house_ad_network.h"

#include <algorithm>
#include <cmath>

namespace cb {

namespace {
constexpr double kEpsilon = 1e-9;  // times are sums of frame steps: do not miss a due frame

bool rewards(AdFormat format) {
  return format == AdFormat::RewardedVideo || format == AdFormat::RewardedInterstitial;
}
}  // namespace

HouseAdNetwork::HouseAdNetwork(HouseAdSettings settings) { configure(std::move(settings)); }

void HouseAdNetwork::configure(HouseAdSettings settings) {
  // Within 0 to 1 the failure credit cannot pile up: a share above 1 would add more per load than
  // a failure takes away.
  settings.failed_load_share = std::clamp(settings.failed_load_share, 0.0, 1.0);
  settings.load_latency = std::max(settings.load_latency, 0.0);
  settings.shown_seconds = std::max(settings.shown_seconds, 0.0);
  settings_ = std::move(settings);
}

void HouseAdNetwork::initialise(std::function<void()> ready) {
  if (ready) post(std::move(ready));
}

std::string HouseAdNetwork::test_unit(AdFormat format) const {
  switch (format) {
    case AdFormat::Banner: return kTestBanner;
    case AdFormat::Interstitial: return kTestInterstitial;
    case AdFormat::RewardedVideo: return kTestRewardedVideo;
    case AdFormat::RewardedInterstitial: return kTestRewardedInterstitial;
    case AdFormat::AppOpen: return kTestAppOpen;
  }
  return kTestInterstitial;
}

bool HouseAdNetwork::is_test_unit(const std::string& unit) const {
  for (AdFormat f : {AdFormat::Banner, AdFormat::Interstitial, AdFormat::RewardedVideo,
                     AdFormat::RewardedInterstitial, AdFormat::AppOpen})
    if (unit == test_unit(f)) return true;
  return false;
}

bool HouseAdNetwork::next_load_succeeds(const std::string& unit) {
  // An empty unit fails without touching the credit, so it does not shift which later loads fail.
  if (unit.empty()) return false;
  // Error diffusion instead of dice: over any run of loads the failures keep their share.
  failure_credit_ += settings_.failed_load_share;
  // A share of 0.4 gives credits 0.4, 0.8, 1.2 (fails, 0.2 left), 0.6, 1.0 (fails): two loads in
  // five. Keeping the remainder is what holds the share.
  if (failure_credit_ + kEpsilon >= 1.0) {
    failure_credit_ -= 1.0;
    return false;
  }
  return true;
}

HouseAdvert HouseAdNetwork::advert_at(std::size_t index) const {
  // Also keeps the modulo below from dividing by zero. With three adverts, index 4 wraps to the
  // second.
  if (settings_.adverts.empty()) return HouseAdvert{"House advert", ""};
  return settings_.adverts[index % settings_.adverts.size()];
}

// --- full-screen adverts ---

AdId HouseAdNetwork::create(AdFormat format, std::string unit, AdListener listener, ScreenOrientation orientation) {
  // shown_ uses 0 for an empty screen, so the counter must not hand out 0.
  const AdId id = next_id_++;
  Advert& a = adverts_[id];
  a.format = format;
  a.unit = std::move(unit);
  a.listener = std::move(listener);
  a.orientation = orientation;
  return id;
}

void HouseAdNetwork::load(AdId ad) {
  auto it = adverts_.find(ad);
  if (it == adverts_.end() || it->second.destroyed) return;
  Advert& a = it->second;
  // A loaded advert may be loaded again, but it cannot be shown until the new answer arrives.
  if (a.state == State::Shown || a.state == State::Loading) return;  // one answer at a time
  a.state = State::Loading;
  a.answer_ok = next_load_succeeds(a.unit);
  a.answer_at = now_ + settings_.load_latency;
}

bool HouseAdNetwork::is_loaded(AdId ad) const {
  auto it = adverts_.find(ad);
  return it != adverts_.end() && it->second.state == State::Loaded;
}

void HouseAdNetwork::show(AdId ad) {
  auto it = adverts_.find(ad);
  if (it == adverts_.end() || it->second.destroyed) return;
  Advert& a = it->second;
  AdEvent failed{ad, AdEvent::Kind::PresentFailed, "", "", 0};
  // Checked before the state, so showing the advert already on screen gets this message too. A
  // refused advert keeps its state and, if loaded, can be shown later.
  if (shown_ != 0) {
    failed.message = "another advert is on screen";
    post(a.listener, failed);
    return;
  }
  if (a.state != State::Loaded) {
    failed.message = "the advert is not loaded";
    post(a.listener, failed);
    return;
  }
  a.state = State::Shown;
  shown_ = ad;
  shown_elapsed_ = 0.0;
  post(a.listener, AdEvent{ad, AdEvent::Kind::Presented, "", "", 0});
  post(a.listener, AdEvent{ad, AdEvent::Kind::Impression, "", "", 0});
}

void HouseAdNetwork::destroy(AdId ad) {
  auto it = adverts_.find(ad);
  if (it == adverts_.end()) return;
  // The advert on screen is only marked, because finish_shown() still needs its listener for the
  // closing events and erases it afterwards. One erased while loading gets no answer.
  if (ad == shown_)
    it->second.destroyed = true;
  else
    adverts_.erase(it);
}

void HouseAdNetwork::finish_shown(bool watched) {
  auto it = adverts_.find(shown_);
  shown_ = 0;
  if (it == adverts_.end()) return;
  Advert& a = it->second;
  // The reward is posted before Closed, and only for a full viewing.
  if (watched && rewards(a.format)) post(a.listener, AdEvent{it->first, AdEvent::Kind::Rewarded, "", "", 0});
  post(a.listener, AdEvent{it->first, AdEvent::Kind::Closed, "", "", 0});
  // A showing uses the advert up: it must be loaded again before the next one.
  a.state = State::Idle;
  if (a.destroyed) adverts_.erase(it);
}

void HouseAdNetwork::close_shown() {
  // With shown_seconds at 5, closing after 3 seconds earns no reward and closing after 5 does.
  if (shown_ != 0) finish_shown(shown_elapsed_ + kEpsilon >= settings_.shown_seconds);
}

void HouseAdNetwork::report_app_state(AppState state) {
  foreground_ = state == AppState::Foreground;
  post_app_state(state);
}

// --- banners ---

AdId HouseAdNetwork::create_banner(std::string unit, BannerSize size, BannerPosition position) {
  const AdId id = next_id_++;
  Banner& b = banners_[id];
  b.unit = std::move(unit);
  b.size = size;
  b.position = position;
  return id;
}

void HouseAdNetwork::load_banner(AdId banner) {
  auto it = banners_.find(banner);
  // Reloading a visible banner takes it out of visible_banners() until the answer, and for longer
  // if that load fails.
  if (it == banners_.end() || it->second.state == State::Loading) return;
  it->second.state = State::Loading;
  it->second.answer_ok = next_load_succeeds(it->second.unit);
  it->second.answer_at = now_ + settings_.load_latency;
}

void HouseAdNetwork::show_banner(AdId banner) {
  if (auto it = banners_.find(banner); it != banners_.end()) it->second.hidden = false;
}

void HouseAdNetwork::hide_banner(AdId banner) {
  if (auto it = banners_.find(banner); it != banners_.end()) it->second.hidden = true;
}

void HouseAdNetwork::destroy_banner(AdId banner) { banners_.erase(banner); }

// --- clock ---

void HouseAdNetwork::advance(double real_dt) {
  now_ += real_dt;
  for (auto& [id, a] : adverts_) {
    if (a.state != State::Loading || a.answer_at > now_ + kEpsilon) continue;
    if (a.answer_ok) {
      a.state = State::Loaded;
      // Only successful loads move the rotation on, so a failure skips no advert.
      a.advert = next_advert_++;
      post(a.listener, AdEvent{id, AdEvent::Kind::Loaded, "", "", 0});
    } else {
      a.state = State::Idle;
      post(a.listener, AdEvent{id, AdEvent::Kind::LoadFailed, a.unit.empty() ? "no unit id" : "no fill", "", 0});
    }
  }
  for (auto& [id, b] : banners_) {
    if (b.state != State::Loading || b.answer_at > now_ + kEpsilon) continue;
    b.state = b.answer_ok ? State::Loaded : State::Failed;
    if (b.answer_ok) b.advert = next_advert_++;
  }
  // Viewing time stands still in the background, while loads above still complete. This comes
  // after the loop over adverts_ because finish_shown() may erase from that map.
  if (shown_ != 0 && foreground_) {
    shown_elapsed_ += real_dt;
    if (auto_close_ && shown_elapsed_ + kEpsilon >= settings_.shown_seconds) finish_shown(true);
  }
}

// --- front end ---

std::optional<HouseAdNetwork::ShownAdvert> HouseAdNetwork::shown() const {
  auto it = adverts_.find(shown_);
  if (shown_ == 0 || it == adverts_.end()) return std::nullopt;
  const Advert& a = it->second;
  return ShownAdvert{shown_, a.format, a.unit, is_test_unit(a.unit), advert_at(a.advert), a.orientation,
                     shown_elapsed_, settings_.shown_seconds, rewards(a.format)};
}

std::vector<HouseAdNetwork::BannerView> HouseAdNetwork::visible_banners() const {
  std::vector<BannerView> out;
  for (const auto& [id, b] : banners_) {
    if (b.state != State::Loaded || b.hidden) continue;
    BannerView v{id, b.position, 320, 50, b.unit, is_test_unit(b.unit), advert_at(b.advert)};
    switch (b.size.kind) {
      case BannerSize::Kind::Standard: break;
      case BannerSize::Kind::MediumRectangle: v.width = 300, v.height = 250; break;
      case BannerSize::Kind::Smart:
        v.width = screen_width_;
        v.height = screen_width_ >= 728 ? 90 : 50;
        break;
      case BannerSize::Kind::AnchoredAdaptive:
        v.width = b.size.width > 0 ? b.size.width : screen_width_;
        // Height is 15% of the width, held between 50 and 90: 320 gives 48, raised to 50; 480
        // gives 72; 800 gives 120, cut to 90.
        v.height = std::clamp(static_cast<int>(std::lround(v.width * 0.15)), 50, 90);
        break;
    }
    out.push_back(std::move(v));
  }
  return out;
}

}  // namespace cb
