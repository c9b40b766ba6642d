#pragma once
// Our own advertising network: it serves local house adverts, no server involved. A load answers
// after a set latency, and a set share of loads fails (spread evenly: with a quarter, every fourth
// load fails) so that the game's failure paths run. A shown full-screen advert runs for a set time;
// a rewarded one that ran to the end rewards when it closes. House adverts earn nothing, so there
// are no paid events.
//
// Without a window (the default) a shown advert closes by itself after its time. A window front
// end draws what shown() and visible_banners() describe, turns auto-close off and reports the
// player's close and the window's focus back. The clock is the engine's real time, passed in at
// each frame start: adverts do not stop at time scale 0, and tests step them with the fake clock.

#include "platform/ad_network.h"

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace cb {

/// What one house advert says.
struct HouseAdvert {
  std::string title;
  std::string text;
};

/// The network's settings (the game reads them from its data).
struct HouseAdSettings {
  double load_latency = 1.0;       ///< real seconds from a load request to its answer
  double failed_load_share = 0.0;  ///< share of loads that fail, 0 to 1
  double shown_seconds = 5.0;      ///< running time of a full-screen advert
  std::vector<HouseAdvert> adverts;  ///< served in turn; empty: one plain house advert
};

class HouseAdNetwork : public AdNetwork {
 public:
  static constexpr const char* kTestBanner = "house-test-banner";
  static constexpr const char* kTestInterstitial = "house-test-interstitial";
  static constexpr const char* kTestRewardedVideo = "house-test-rewarded-video";
  static constexpr const char* kTestRewardedInterstitial = "house-test-rewarded-interstitial";
  static constexpr const char* kTestAppOpen = "house-test-app-open";
  /// The window's close button of a full-screen advert, as scripts and the autoplay press it.
  static constexpr const char* kCloseButton = "CloseAdvert";

  explicit HouseAdNetwork(HouseAdSettings settings = {});
  /// Replaces the settings; they apply from the next load and show on.
  void configure(HouseAdSettings settings);
  const HouseAdSettings& settings() const { return settings_; }

  void initialise(std::function<void()> ready) override;
  std::string test_unit(AdFormat format) const override;
  AdId create(AdFormat format, std::string unit, AdListener listener,
              ScreenOrientation orientation = ScreenOrientation::LandscapeLeft) override;
  void load(AdId ad) override;
  bool is_loaded(AdId ad) const override;
  void show(AdId ad) override;
  void destroy(AdId ad) override;
  AdId create_banner(std::string unit, BannerSize size, BannerPosition position) override;
  void load_banner(AdId banner) override;
  void show_banner(AdId banner) override;
  void hide_banner(AdId banner) override;
  void destroy_banner(AdId banner) override;

  // --- for the window front end ---
  /// The full-screen advert on screen.
  struct ShownAdvert {
    AdId ad = 0;
    AdFormat format = AdFormat::Interstitial;
    std::string unit;
    bool test = false;  ///< served on a test unit: draw it marked as a test advert
    HouseAdvert advert;
    ScreenOrientation orientation = ScreenOrientation::LandscapeLeft;
    double elapsed = 0.0;   ///< seconds it has run (paused in the background)
    double duration = 0.0;  ///< its running time
    bool rewarded = false;  ///< closing it after `duration` earns the reward
  };
  /// A banner on screen, in points.
  struct BannerView {
    AdId banner = 0;
    BannerPosition position = BannerPosition::Top;
    int width = 0;
    int height = 0;
    std::string unit;
    bool test = false;
    HouseAdvert advert;
  };
  /// The full-screen advert on screen, if any.
  std::optional<ShownAdvert> shown() const;
  /// Loaded banners that are neither hidden nor destroyed, in creation order.
  std::vector<BannerView> visible_banners() const;
  /// On (the default, headless): a shown advert closes by itself after its running time.
  void set_auto_close(bool on) { auto_close_ = on; }
  /// The player closed the advert on screen; a rewarded one that ran to the end rewards first.
  void close_shown();
  /// The window went to the background or came back; the shown advert's clock stops meanwhile.
  void report_app_state(AppState state);
  bool foreground() const { return foreground_; }
  /// Full screen width in points, for smart and full-width adaptive banners.
  void set_screen_width(int points) { screen_width_ = points; }

 protected:
  void advance(double real_dt) override;

 private:
  enum class State { Idle, Loading, Loaded, Failed, Shown };
  struct Advert {
    AdFormat format = AdFormat::Interstitial;
    std::string unit;
    AdListener listener;
    ScreenOrientation orientation = ScreenOrientation::LandscapeLeft;
    State state = State::Idle;
    double answer_at = 0.0;
    bool answer_ok = false;
    bool destroyed = false;  // kept only until it leaves the screen
    std::size_t advert = 0;
  };
  struct Banner {
    std::string unit;
    BannerSize size;
    BannerPosition position = BannerPosition::Top;
    State state = State::Idle;
    double answer_at = 0.0;
    bool answer_ok = false;
    bool hidden = false;
    std::size_t advert = 0;
  };

  /// Decides now whether the next answer succeeds, so the failures keep their share.
  bool next_load_succeeds(const std::string& unit);
  HouseAdvert advert_at(std::size_t index) const;
  bool is_test_unit(const std::string& unit) const;
  void finish_shown(bool watched);

  HouseAdSettings settings_;
  std::map<AdId, Advert> adverts_;
  std::map<AdId, Banner> banners_;
  AdId next_id_ = 1;
  AdId shown_ = 0;
  double shown_elapsed_ = 0.0;
  double now_ = 0.0;
  double failure_credit_ = 0.0;
  std::size_t next_advert_ = 0;
  bool auto_close_ = true;
  bool foreground_ = true;
  int screen_width_ = 1280;
};

}  // namespace cb
