#pragma once
// The advertising network as the game's facade sees it: banners, full-screen adverts (interstitial,
// rewarded video, rewarded interstitial, app-open) and the application's foreground/background
// state.
//
// Everything a network reports is an event that it queues; the engine delivers the queue on the
// main thread at the start of each frame (Engine::frame, step 0). So a handler never runs inside a
// network call, never on another thread and never in the middle of a frame's updates: it may set
// flags and start loads, and the frame that follows sees the result. A network may post from any
// thread.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace cb {

enum class AdFormat { Banner, Interstitial, RewardedVideo, RewardedInterstitial, AppOpen };

/// Text name of a format ("Interstitial"), for logs and test records.
const char* to_string(AdFormat format);

enum class BannerPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

/// Text name of a position ("TopRight").
const char* to_string(BannerPosition position);

/// A banner's size: one of the fixed sizes, or anchored adaptive at a width.
struct BannerSize {
  enum class Kind { Standard, MediumRectangle, Smart, AnchoredAdaptive };
  Kind kind = Kind::Standard;
  int width = 0;  ///< anchored adaptive only: width in points; 0 is the full screen width

  static BannerSize standard() { return {Kind::Standard, 0}; }           ///< 320 x 50
  static BannerSize medium_rectangle() { return {Kind::MediumRectangle, 0}; }  ///< 300 x 250
  static BannerSize smart() { return {Kind::Smart, 0}; }                 ///< screen width, one line
  /// Anchored adaptive for the current orientation; 0 is the full screen width.
  static BannerSize adaptive(int w = 0) { return {Kind::AnchoredAdaptive, w}; }
  bool operator==(const BannerSize&) const = default;
};

/// Text form of a size ("Standard", "Adaptive(500)"), for logs and test records.
std::string to_string(BannerSize size);

/// Screen orientation an app-open advert is laid out for.
enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };

enum class AppState { Foreground, Background };

/// A network's advert or banner; 0 is none.
using AdId = std::uint64_t;

/// Something that happened to one full-screen advert.
struct AdEvent {
  enum class Kind {
    Loaded,         ///< the load succeeded; the advert can be shown
    LoadFailed,     ///< the load failed; `message` says why
    Presented,      ///< the advert is on screen
    Impression,     ///< the advert has been seen
    Paid,           ///< the advert earned `value` (micros) in `currency`
    Rewarded,       ///< a rewarded advert was watched to the end
    Closed,         ///< the advert left the screen
    PresentFailed,  ///< a show request failed; `message` says why
  };
  AdId ad = 0;
  Kind kind = Kind::Loaded;
  std::string message;
  std::string currency;
  std::int64_t value = 0;
};

/// Receives the events of one advert.
using AdListener = std::function<void(const AdEvent&)>;
/// Receives the application's state changes.
using AppStateListener = std::function<void(AppState)>;

class AdNetwork {
 public:
  virtual ~AdNetwork() = default;

  /// Starts the network; `ready` runs (as a queued event) once it takes requests.
  virtual void initialise(std::function<void()> ready) = 0;
  /// The network's own test unit for a format: serves test adverts that earn nothing.
  virtual std::string test_unit(AdFormat format) const = 0;

  // --- full-screen adverts ---
  /// A new advert of `format` on `unit`; its events go to `listener`. `orientation` matters for
  /// app-open adverts only.
  virtual AdId create(AdFormat format, std::string unit, AdListener listener,
                      ScreenOrientation orientation = ScreenOrientation::LandscapeLeft) = 0;
  /// Requests the advert's content; answers Loaded or LoadFailed later.
  virtual void load(AdId ad) = 0;
  /// True from a successful load until the advert is shown.
  virtual bool is_loaded(AdId ad) const = 0;
  /// Puts a loaded advert on screen; otherwise answers PresentFailed.
  virtual void show(AdId ad) = 0;
  /// Forgets the advert. One on screen stays there until it closes, and its events still come.
  virtual void destroy(AdId ad) = 0;

  // --- banners ---
  /// A new banner; it is on screen once loaded, without a further call.
  virtual AdId create_banner(std::string unit, BannerSize size, BannerPosition position) = 0;
  virtual void load_banner(AdId banner) = 0;
  /// Shows a hidden banner again (a destroyed one stays gone).
  virtual void show_banner(AdId banner) = 0;
  virtual void hide_banner(AdId banner) = 0;
  /// Removes the banner from the screen for good.
  virtual void destroy_banner(AdId banner) = 0;

  // --- application state ---
  /// Calls `listener` (as a queued event) on every foreground/background change; returns a token.
  int subscribe_app_state(AppStateListener listener);
  void unsubscribe_app_state(int token);

  /// Engine hook, main thread, start of every frame: the network's clock advances by the frame's
  /// real step, then every event queued so far is delivered. Events posted while delivering wait
  /// for the next frame.
  void frame_start(double real_dt);
  /// Events waiting for the next frame start.
  std::size_t pending_events() const;

 protected:
  /// Lets the network's own clock run (load latency, show time); posts what became due.
  virtual void advance(double /*real_dt*/) {}
  /// Queues `event` for `listener`; safe from any thread.
  void post(AdListener listener, AdEvent event);
  /// Queues any work for the next delivery; safe from any thread.
  void post(std::function<void()> work);
  /// Queues the state change for every subscriber.
  void post_app_state(AppState state);

 private:
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> queue_;
  std::vector<std::pair<int, AppStateListener>> app_state_listeners_;
  int next_token_ = 1;
};

}  // namespace cb
