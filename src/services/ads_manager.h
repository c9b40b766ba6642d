#pragma once
// The advertising facade: the game's single entry point to the advertising network. One instance,
// created with the start-up scene, survives every scene load and is found through `instance`.
// Callers skip their advert calls while no facade exists (a level scene started on its own).
//
// It offers banners at seven positions in four size families, three interstitial slots used in
// turn, a rewarded video, a rewarded interstitial and an app-open advert shown when the app comes
// back to the foreground. Full-screen adverts are loaded ahead of time and reloaded after a show.
// On a device below `minRamSize` MB, with `StopShowingAdsOnLowEndDevices` set, it does nothing at
// all and every query answers false.
//
// The network's events arrive at the start of a frame (see AdNetwork); the handlers only set
// flags, forget adverts and start loads. A watched rewarded video only raises the static reward
// flags of ToolPlazaController and MainMenu, which the toll plaza and the menu poll every frame.

#include "platform/ad_network.h"
#include "platform/component.h"
#include "platform/process_state.h"

#include <memory>
#include <string>
#include <vector>

namespace cb {

class AdsManager : public Behaviour {
 public:
  AdsManager();
  ~AdsManager() override;

  /// The one live facade, or nullptr.
  static inline AdsManager* instance = nullptr;

  // --- adverts held (0: none); a destroyed banner's id is kept ---
  AdId bannerViewTop = 0, bannerViewBottom = 0, bannerViewTopLeft = 0, bannerViewTopRight = 0,
       bannerViewBottomLeft = 0, bannerViewBottomRight = 0, bannerViewCenter = 0;
  AdId interstitialAd0 = 0, interstitialAd1 = 0, interstitialAd2 = 0;  ///< the three slots
  AdId rewardedInterstitialAD = 0;  ///< the last rewarded interstitial that loaded
  AdId videoAD = 0;                 ///< the rewarded video
  AdId thisAppOpenAd = 0;           ///< the loaded app-open advert; forgotten when it closes

  // --- set by the scene author ---
  ScreenOrientation screenOrientationForAppOpenAd = ScreenOrientation::LandscapeLeft;
  bool showAppOpenAd = false;                   ///< show an app-open advert on returning
  bool StopShowingAdsOnLowEndDevices = false;   ///< enables the low-memory rule
  std::vector<std::string> bannerIds;           ///< banner units, used in turn
  std::vector<std::string> interstitialIds;     ///< units of interstitial slots 0, 1, 2
  std::string rewardedInterstitialID;
  std::string rewardedVideoID;
  std::string appOpenAdID;
  bool ShowTestAds = false;  ///< every load uses the network's test unit of its format

  // --- state ---
  int minRamSize = 0;               ///< MB; 2048 from creation on
  bool isAdAlreadyShowing = false;  ///< an interstitial or rewarded advert is on screen
  float deviceRam = 0.0f;           ///< device memory in MB, read at creation
  int bannerInc = 0;                ///< next index into bannerIds
  bool isShowingAppOpenAd = false;  ///< the app-open advert is on screen

  void on_created() override;
  void on_destroyed() override;

  /// The low-memory rule: the rule is on and the device has less than minRamSize MB.
  bool low_memory() const;

  // --- interstitials ---
  /// Shows the first loaded slot, then reloads the slots before it.
  void showInterstitial();
  void loadInterstitial0();
  void loadInterstitial1();
  void loadInterstitial2();

  // --- rewarded video ---
  /// Loads a rewarded video unless one is loaded.
  void LoadVideoAD();
  /// Shows the rewarded video if loaded, else asks for one; a reward arrives later as flags.
  void ShowRewardedVideoAd();
  /// True when the video is loaded; when one exists but is not loaded, asks for a load.
  bool CheckIfRewardedVideoIsReady();

  // --- rewarded interstitial ---
  void loadRewardedInterstitial();
  /// Shows the held rewarded interstitial, if any (it grants nothing).
  void ShowRewardedInterstitial();
  /// A rewarded interstitial is held.
  bool checkIfRewardedInterstitialIsLoaded();
  /// The rewarded video is loaded or a rewarded interstitial is held.
  bool CheckIfRewardVideoRewardInterIsLoaded();
  /// The video if loaded, else the rewarded interstitial, else loads both (the second 1 s later).
  void ShowRewardVideoRewardInter();

  // --- app-open advert ---
  void LoadAppOpenAd();
  /// Shows the held app-open advert and hides the banners meanwhile; loads one if none is held.
  void ShowAppOpenAd();
  /// An app-open advert is held.
  bool IsAdAvailable();
  /// The network's foreground/background notice.
  void OnAppStateChanged(AppState state);
  void HideBannersForAppOpenAd();
  void ShowBannersForAppOpenAd();

  // --- banners: show<Family>Banner<Position>; each replaces the banner held at its position ---
  void showBannerTop();
  void showBannerBottom();
  void showBannerTopLeft();
  void showBannerTopRight();
  void showBannerBottomLeft();
  void showBannerBottomRight();
  void showBannerCenter();
  void showRectangleBannerTop();
  void showRectangleBannerBottom();
  void showRectangleBannerTopLeft();
  void showRectangleBannerTopRight();
  void showRectangleBannerBottomLeft();
  void showRectangleBannerBottomRight();
  void showRectangleBannerCenter();
  void showSmartBannerTop();
  void showSmartBannerBottom();
  void showSmartBannerTopLeft();
  void showSmartBannerTopRight();
  void showSmartBannerBottomLeft();
  void showSmartBannerBottomRight();
  void showSmartBannerCenter();
  void showAdaptiveBannerTop();
  void showAdaptiveBannerBottom();
  void showAdaptiveBannerTopLeft();
  void showAdaptiveBannerTopRight();
  void showAdaptiveBannerBottomLeft();
  void showAdaptiveBannerBottomRight();
  void showAdaptiveBannerCenter();
  /// Adaptive banner 500 points wide at the top.
  void showAdaptiveBannerTopCustomWidth();
  /// Adaptive banner 500 points wide at the bottom.
  void showAdaptiveBannerBottomCustomWidth();

  // --- hiding: destroys the banner held at a position (its id is kept) ---
  void hideTopBanner();
  void hideBottomBanner();
  void hideTopLeftBanner();
  void hideTopRightBanner();
  void hideBottomLeftBanner();
  void hideBottomRightBanner();
  void hideCenterBanner();
  /// Top, Bottom, BottomLeft, BottomRight, Center, TopLeft, TopRight.
  void hideAllBanners();
  /// Destroys this banner, if any.
  void hideBanner(AdId banner);

 private:
  enum class Role { Interstitial0, Interstitial1, Interstitial2, Video, RewardedInterstitial, AppOpen };

  AdNetwork& network() const;
  void initialisation_complete();
  void loadInterstitial(int slot);
  AdId& slot(int k);
  /// Creates an advert whose events reach on_event while this facade lives.
  AdId create_advert(AdFormat format, const std::string& unit, Role role);
  void on_event(Role role, const AdEvent& event);
  void on_app_open_event(const AdEvent& event);
  void VideoAD_OnAdRewarded();
  void forget_app_open_ad();
  std::string unit_for(AdFormat format, const std::string& configured) const;

  /// Destroys the banner held at `position` and requests a new one there.
  void replace_banner(BannerPosition position, BannerSize size);
  void request_banner(BannerPosition position, BannerSize size);
  AdId& banner_at(BannerPosition position);

  // Listeners hold a weak copy: events queued for a facade that is gone do nothing.
  std::shared_ptr<AdsManager*> alive_;
  int app_state_token_ = 0;
};
CITYBUS_PROCESS_RESET(AdsManager, [] { AdsManager::instance = nullptr; });

}  // namespace cb
