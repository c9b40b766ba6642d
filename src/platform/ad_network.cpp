/*
 * Turns advert formats, banner positions and sizes into text, and runs the event queue between a
 * network and the game. Posted work collects under a mutex until frame_start takes it out and runs
 * it on the calling thread; app-state changes travel through the same queue.
 */
#include "platform/ad_network.h"

#include <algorithm>

namespace cb {

const char* to_string(AdFormat format) {
  switch (format) {
    case AdFormat::Banner: return "Banner";
    case AdFormat::Interstitial: return "Interstitial";
    case AdFormat::RewardedVideo: return "RewardedVideo";
    case AdFormat::RewardedInterstitial: return "RewardedInterstitial";
    case AdFormat::AppOpen: return "AppOpen";
  }
  return "?";
}

const char* to_string(BannerPosition position) {
  switch (position) {
    case BannerPosition::Top: return "Top";
    case BannerPosition::Bottom: return "Bottom";
    case BannerPosition::TopLeft: return "TopLeft";
    case BannerPosition::TopRight: return "TopRight";
    case BannerPosition::BottomLeft: return "BottomLeft";
    case BannerPosition::BottomRight: return "BottomRight";
    case BannerPosition::Center: return "Center";
  }
  return "?";
}

std::string to_string(BannerSize size) {
  switch (size.kind) {
    case BannerSize::Kind::Standard: return "Standard";
    case BannerSize::Kind::MediumRectangle: return "MediumRectangle";
    case BannerSize::Kind::Smart: return "Smart";
    case BannerSize::Kind::AnchoredAdaptive:
      return size.width > 0 ? "Adaptive(" + std::to_string(size.width) + ")" : "Adaptive";
  }
  return "?";
}

int AdNetwork::subscribe_app_state(AppStateListener listener) {
  // Tokens count up from 1 and are not reused, so unsubscribing twice removes nothing more.
  const int token = next_token_++;
  app_state_listeners_.emplace_back(token, std::move(listener));
  return token;
}

void AdNetwork::unsubscribe_app_state(int token) {
  std::erase_if(app_state_listeners_, [token](const auto& entry) { return entry.first == token; });
}

void AdNetwork::frame_start(double real_dt) {
  // Advancing first lets events that fall due in this step go out in the same frame.
  advance(real_dt);
  std::vector<std::function<void()>> batch;
  {
    // Handlers run after the lock is released, because one that posts would otherwise lock the
    // same non-recursive mutex again; its work lands in the emptied queue.
    std::lock_guard lock(mutex_);
    batch.swap(queue_);
  }
  for (auto& work : batch) work();
}

std::size_t AdNetwork::pending_events() const {
  std::lock_guard lock(mutex_);
  return queue_.size();
}

void AdNetwork::post(AdListener listener, AdEvent event) {
  if (!listener) return;
  post([listener = std::move(listener), event = std::move(event)] { listener(event); });
}

void AdNetwork::post(std::function<void()> work) {
  std::lock_guard lock(mutex_);
  queue_.push_back(std::move(work));
}

void AdNetwork::post_app_state(AppState state) {
  // Subscribers are looked up at delivery, so one that left meanwhile hears nothing.
  post([this, state] {
    // Iterating over a copy keeps the loop valid when a listener subscribes or unsubscribes; one
    // removed during this loop is still called.
    const auto listeners = app_state_listeners_;
    for (const auto& entry : listeners) entry.second(state);
  });
}

}  // namespace cb
