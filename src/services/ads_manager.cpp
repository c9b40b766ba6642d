/*
 * Loads, shows and reloads adverts through the engine's `AdNetwork`, from one instance that
 * survives scene loads. `on_created` fills in missing ad units and starts the network; the
 * completion callback schedules the first loads and, if wanted, listens for the app coming to the
 * foreground. Full-screen adverts are created with a role, and their events return through
 * `on_event`, which updates held ids and showing flags and starts the next load. Banners are held
 * by position instead. An id of 0 means nothing is held. On low-memory devices the loading and
 * showing methods return at once, because the network was not started.
 */
#include "services/ads_manager.h"

#include "level/tool_plaza_controller.h"
#include "menu/main_menu.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/object.h"

#include <array>

namespace cb {

namespace {
constexpr int kMinRamMb = 2048;
constexpr int kCustomBannerWidth = 500;
constexpr int kInterstitialSlots = 3;
}  // namespace

// `invoke` takes its target by name, so a name used there must be registered here. `alive_` is
// what network callbacks hold weakly: once this object is gone, `lock()` fails and a late callback
// does nothing.
AdsManager::AdsManager() : alive_(std::make_shared<AdsManager*>(this)) {
  register_call("LoadVideoAD", &AdsManager::LoadVideoAD);
  register_call("loadInterstitial0", &AdsManager::loadInterstitial0);
  register_call("loadInterstitial1", &AdsManager::loadInterstitial1);
  register_call("loadInterstitial2", &AdsManager::loadInterstitial2);
  register_call("loadRewardedInterstitial", &AdsManager::loadRewardedInterstitial);
}

// Cleared only when it points here, so a duplicate going away leaves the live instance in place.
AdsManager::~AdsManager() {
  if (instance == this) instance = nullptr;
}

AdNetwork& AdsManager::network() const { return engine().ads(); }

// Needs both the switch and too little memory. The comparison is strict: with `minRamSize` at
// 2048, a device reporting 2048 gets adverts and one reporting 2047 does not.
bool AdsManager::low_memory() const {
  return StopShowingAdsOnLowEndDevices && deviceRam < static_cast<float>(minRamSize);
}

std::string AdsManager::unit_for(AdFormat format, const std::string& configured) const {
  return ShowTestAds ? network().test_unit(format) : configured;
}

// --- creation ---

void AdsManager::on_created() {
  // A second facade, for instance from a scene loaded again, removes itself and leaves before it
  // touches the network or the first instance.
  if (instance && instance != this) {
    engine().destroy(object());
    return;
  }
  instance = this;
  // Only a root survives loads: keep the tree this facade sits in.
  GameObject* root = &object();
  while (root->parent()) root = root->parent();
  engine().keep_across_loads(*root);

  // Overwrites a value set earlier. Both fields must be set before the `low_memory` check below,
  // which reads them.
  minRamSize = kMinRamMb;
  deviceRam = static_cast<float>(engine().device().memory_mb());
  if (low_memory()) return;  // the network is never started in this run

  AdNetwork& net = network();
  // Only the first banner entry is filled here; later empty ones fall back to the test unit in
  // `request_banner`.
  if (!bannerIds.empty() && bannerIds[0].empty()) bannerIds[0] = net.test_unit(AdFormat::Banner);
  constexpr auto slots = static_cast<std::size_t>(kInterstitialSlots);
  // Entries added by `resize` are empty, so the loop below fills them: one configured id ends up
  // as that id followed by two test units.
  if (interstitialIds.size() < slots) interstitialIds.resize(slots);
  for (std::string& id : interstitialIds)
    if (id.empty()) id = net.test_unit(AdFormat::Interstitial);
  if (rewardedInterstitialID.empty()) rewardedInterstitialID = net.test_unit(AdFormat::RewardedInterstitial);
  if (rewardedVideoID.empty()) rewardedVideoID = net.test_unit(AdFormat::RewardedVideo);
  if (appOpenAdID.empty()) appOpenAdID = net.test_unit(AdFormat::AppOpen);

  // The answer may come after this object is destroyed, so the callback gets a weak pointer and
  // not `this`.
  std::weak_ptr<AdsManager*> alive = alive_;
  net.initialise([alive] {
    if (auto self = alive.lock()) (*self)->initialisation_complete();
  });
}

void AdsManager::on_destroyed() {
  // A token of 0 stands for no subscription, which is also the state of a duplicate that removed
  // itself.
  if (app_state_token_ != 0) network().unsubscribe_app_state(app_state_token_);
  app_state_token_ = 0;
  if (instance == this) instance = nullptr;
}

void AdsManager::initialisation_complete() {
  // The first loads are spread over delays from 2 to 6 instead of starting together, interstitials
  // first. The strings must match those registered in the constructor.
  invoke("LoadVideoAD", 5.0);
  invoke("loadInterstitial0", 2.0);
  invoke("loadInterstitial1", 3.0);
  invoke("loadInterstitial2", 4.0);
  invoke("loadRewardedInterstitial", 6.0);
  if (!showAppOpenAd) return;
  LoadAppOpenAd();
  // Keeps a repeated completion from subscribing twice, which would report each app state change
  // twice.
  if (app_state_token_ == 0) {
    std::weak_ptr<AdsManager*> alive = alive_;
    app_state_token_ = network().subscribe_app_state([alive](AppState state) {
      if (auto self = alive.lock()) (*self)->OnAppStateChanged(state);
    });
  }
}

// Creates an advert whose events carry `role` back to `on_event`. It is neither loaded nor stored
// here; the caller does the first, and either the caller or the `Loaded` event does the second.
AdId AdsManager::create_advert(AdFormat format, const std::string& unit, Role role) {
  std::weak_ptr<AdsManager*> alive = alive_;
  return network().create(
      format, unit,
      [alive, role](const AdEvent& e) {
        if (auto self = alive.lock()) (*self)->on_event(role, e);
      },
      screenOrientationForAppOpenAd);
}

// --- events ---

void AdsManager::on_event(Role role, const AdEvent& e) {
  using K = AdEvent::Kind;
  switch (role) {
    case Role::Interstitial0:
    case Role::Interstitial1:
    case Role::Interstitial2:
      // Load failures are not watched: the next showInterstitial reloads what is not loaded.
      if (e.kind == K::Impression) isAdAlreadyShowing = true;
      if (e.kind == K::Closed) {
        // The role's distance from `Interstitial0` is the slot number, so the three roles must
        // have consecutive values: `Interstitial2` gives 2.
        loadInterstitial(static_cast<int>(role) - static_cast<int>(Role::Interstitial0));
        isAdAlreadyShowing = false;
      }
      break;
    case Role::Video:
      // Only `Rewarded` raises the reward flags. `Closed` by itself pays nothing; it clears the
      // showing flag and fetches the next video.
      if (e.kind == K::Rewarded) VideoAD_OnAdRewarded();
      if (e.kind == K::Impression) isAdAlreadyShowing = true;
      if (e.kind == K::Closed) {
        isAdAlreadyShowing = false;
        LoadVideoAD();
      }
      break;
    case Role::RewardedInterstitial:
      // The held id changes only here, and the advert it replaces is destroyed so that it isn't
      // left without an owner. The inequality keeps a repeated `Loaded` for the same advert from
      // destroying it.
      if (e.kind == K::Loaded) {
        if (rewardedInterstitialAD != 0 && rewardedInterstitialAD != e.ad) network().destroy(rewardedInterstitialAD);
        rewardedInterstitialAD = e.ad;
      }
      if (e.kind == K::LoadFailed) network().destroy(e.ad);  // dropped; the held one stays
      if (e.kind == K::Presented) isAdAlreadyShowing = true;
      if (e.kind == K::Closed) {
        isAdAlreadyShowing = false;
        loadRewardedInterstitial();
      }
      if (e.kind == K::PresentFailed) loadRewardedInterstitial();
      break;
    case Role::AppOpen:
      on_app_open_event(e);
      break;
  }
}

// Closing and failing to present both load the next advert and bring back the banners that
// `ShowAppOpenAd` hid; without the failure branch they would stay hidden after an advert that did
// not appear.
void AdsManager::on_app_open_event(const AdEvent& e) {
  switch (e.kind) {
    case AdEvent::Kind::Loaded:
      if (thisAppOpenAd != 0 && thisAppOpenAd != e.ad) network().destroy(thisAppOpenAd);
      thisAppOpenAd = e.ad;
      break;
    case AdEvent::Kind::LoadFailed:
      debug_log("Failed to load the ad. (reason: " + e.message + ")");
      network().destroy(e.ad);
      break;
    case AdEvent::Kind::Presented:
      // Makes `ShowAppOpenAd` refuse a second showing until this one closes.
      isShowingAppOpenAd = true;
      break;
    case AdEvent::Kind::Impression:
      debug_log("Recorded ad impression");
      break;
    case AdEvent::Kind::Paid:
      debug_log("Received paid event. (currency: " + e.currency + ", value: " + std::to_string(e.value));
      break;
    case AdEvent::Kind::Closed:
      debug_log("Closed app open ad");
      // A newer advert that loaded while this one was on screen is kept.
      if (e.ad == thisAppOpenAd) forget_app_open_ad();
      isShowingAppOpenAd = false;
      LoadAppOpenAd();
      ShowBannersForAppOpenAd();
      break;
    case AdEvent::Kind::PresentFailed:
      debug_log("Failed to present the ad (reason: " + e.message + ")");
      if (e.ad == thisAppOpenAd) forget_app_open_ad();
      LoadAppOpenAd();
      ShowBannersForAppOpenAd();
      break;
    case AdEvent::Kind::Rewarded:
      break;
  }
}

// Destroying and resetting go together, so that no later call shows a destroyed id.
void AdsManager::forget_app_open_ad() {
  network().destroy(thisAppOpenAd);
  thisAppOpenAd = 0;
}

// The reward hook: raises flags only; the toll plaza and the menu pay out in their frame updates.
void AdsManager::VideoAD_OnAdRewarded() {
  // `justfuel` picks which of the two plaza flags is raised; the menu's flag is raised either way.
  if (ToolPlazaController::justfuel)
    ToolPlazaController::FuelAd = true;
  else
    ToolPlazaController::ToolAd = true;
  MainMenu::showAd = true;
}

// --- interstitials ---

AdId& AdsManager::slot(int k) {
  switch (k) {
    case 0: return interstitialAd0;
    case 1: return interstitialAd1;
    default: return interstitialAd2;
  }
}

// Outside test mode a slot that is already loaded is kept. In test mode each call replaces the
// slot's advert, loaded or not.
void AdsManager::loadInterstitial(int k) {
  if (low_memory()) return;
  AdId& held = slot(k);
  std::string unit;
  if (ShowTestAds) {
    unit = network().test_unit(AdFormat::Interstitial);
  } else {
    if (held != 0 && network().is_loaded(held)) return;
    // With no entry for this slot, whatever it holds stays untouched.
    if (interstitialIds.size() <= static_cast<std::size_t>(k)) return;
    unit = interstitialIds[static_cast<std::size_t>(k)];
  }
  // The replaced advert is let go; if it is on screen, its close still reaches its slot.
  if (held != 0) network().destroy(held);
  // The role is computed from `k`, the reverse of the step in `on_event`: slot 1 gets
  // `Interstitial1`, and its close reloads slot 1.
  held = create_advert(AdFormat::Interstitial, unit, static_cast<Role>(static_cast<int>(Role::Interstitial0) + k));
  network().load(held);
}

void AdsManager::loadInterstitial0() { loadInterstitial(0); }
void AdsManager::loadInterstitial1() { loadInterstitial(1); }
void AdsManager::loadInterstitial2() { loadInterstitial(2); }

// Shows the first loaded slot and refills the ones before it. If only slot 2 is loaded, it is
// shown and slots 1 and 0 are requested. If slot 0 is shown, nothing is requested here. If none is
// loaded, nothing appears and slots 2, 1 and 0 are requested for a later call.
void AdsManager::showInterstitial() {
  if (low_memory()) return;
  int shown = -1;
  for (int k = 0; k < kInterstitialSlots && shown < 0; ++k) {
    if (slot(k) != 0 && network().is_loaded(slot(k))) {
      network().show(slot(k));
      shown = k;
    }
  }
  // The slots before the shown one, highest first (all three when none was shown); the shown slot
  // reloads itself when it closes.
  for (int k = (shown < 0 ? kInterstitialSlots : shown) - 1; k >= 0; --k) loadInterstitial(k);
}

// --- rewarded video ---

void AdsManager::LoadVideoAD() {
  if (low_memory()) return;
  // A loaded video is kept. Anything else held is destroyed before its id is overwritten, since
  // the id is the only handle to it here.
  if (videoAD != 0 && network().is_loaded(videoAD)) return;
  if (videoAD != 0) network().destroy(videoAD);
  videoAD = create_advert(AdFormat::RewardedVideo, unit_for(AdFormat::RewardedVideo, rewardedVideoID), Role::Video);
  network().load(videoAD);
}

// Without a loaded video nothing is shown this time; the call starts a load, and the caller has to
// ask again later.
void AdsManager::ShowRewardedVideoAd() {
  if (low_memory()) return;
  if (videoAD != 0 && network().is_loaded(videoAD))
    network().show(videoAD);
  else
    LoadVideoAD();
}

// A query with a side effect: a video that is held but not loaded makes it request one. With
// nothing held it returns false and requests nothing.
bool AdsManager::CheckIfRewardedVideoIsReady() {
  if (low_memory() || videoAD == 0) return false;
  if (network().is_loaded(videoAD)) return true;
  LoadVideoAD();
  return false;
}

// --- rewarded interstitial ---

void AdsManager::loadRewardedInterstitial() {
  if (low_memory()) return;
  // The id stays local because an advert that is still loading must not count as ready; `on_event`
  // stores it on `Loaded` or destroys it on `LoadFailed`.
  const AdId ad = create_advert(AdFormat::RewardedInterstitial,
                                unit_for(AdFormat::RewardedInterstitial, rewardedInterstitialID),
                                Role::RewardedInterstitial);
  network().load(ad);  // held once it answers Loaded
}

void AdsManager::ShowRewardedInterstitial() {
  if (low_memory() || rewardedInterstitialAD == 0) return;
  network().show(rewardedInterstitialAD);
}

// Ids are stored only after `Loaded`, so a non-zero id is the test here and the network isn't
// asked.
bool AdsManager::checkIfRewardedInterstitialIsLoaded() { return !low_memory() && rewardedInterstitialAD != 0; }

bool AdsManager::CheckIfRewardVideoRewardInterIsLoaded() {
  if (low_memory()) return false;
  return (videoAD != 0 && network().is_loaded(videoAD)) || rewardedInterstitialAD != 0;
}

// Prefers the rewarded video and falls back to the rewarded interstitial, requesting a video for
// next time as it does. With neither at hand nothing is shown and both are requested, the
// interstitial after a delay of 1.
void AdsManager::ShowRewardVideoRewardInter() {
  if (low_memory()) return;
  if (videoAD != 0 && network().is_loaded(videoAD)) {
    ShowRewardedVideoAd();
  } else if (rewardedInterstitialAD != 0) {
    ShowRewardedInterstitial();
    LoadVideoAD();
  } else {
    LoadVideoAD();
    invoke("loadRewardedInterstitial", 1.0);
  }
}

// --- app-open advert ---

void AdsManager::LoadAppOpenAd() {
  if (low_memory()) return;
  const AdId ad = create_advert(AdFormat::AppOpen, unit_for(AdFormat::AppOpen, appOpenAdID), Role::AppOpen);
  network().load(ad);  // becomes thisAppOpenAd once it answers Loaded
}

void AdsManager::OnAppStateChanged(AppState state) {
  // While another full-screen advert is marked as showing, coming back to the foreground must not
  // put the app-open advert on top of it.
  if (state == AppState::Foreground && showAppOpenAd && !isAdAlreadyShowing) ShowAppOpenAd();
}

void AdsManager::ShowAppOpenAd() {
  if (low_memory()) return;
  if (thisAppOpenAd == 0) {
    LoadAppOpenAd();
    if (thisAppOpenAd == 0) return;  // the load answers in a later frame
  }
  if (isShowingAppOpenAd) return;
  network().show(thisAppOpenAd);
  HideBannersForAppOpenAd();
}

bool AdsManager::IsAdAvailable() { return !low_memory() && thisAppOpenAd != 0; }

namespace {
// The order in which the app-open advert hides and shows the banners.
constexpr std::array<BannerPosition, 7> kAppOpenOrder = {
    BannerPosition::Top,        BannerPosition::TopLeft,     BannerPosition::TopRight,   BannerPosition::Center,
    BannerPosition::Bottom,     BannerPosition::BottomLeft,  BannerPosition::BottomRight};
}  // namespace

void AdsManager::HideBannersForAppOpenAd() {
  if (low_memory()) return;
  for (BannerPosition p : kAppOpenOrder)
    if (AdId b = banner_at(p)) network().hide_banner(b);
}

void AdsManager::ShowBannersForAppOpenAd() {
  if (low_memory()) return;
  // Destroyed banners are asked too; the network leaves them gone.
  for (BannerPosition p : kAppOpenOrder)
    if (AdId b = banner_at(p)) network().show_banner(b);
}

// --- banners ---

AdId& AdsManager::banner_at(BannerPosition position) {
  switch (position) {
    case BannerPosition::Top: return bannerViewTop;
    case BannerPosition::Bottom: return bannerViewBottom;
    case BannerPosition::TopLeft: return bannerViewTopLeft;
    case BannerPosition::TopRight: return bannerViewTopRight;
    case BannerPosition::BottomLeft: return bannerViewBottomLeft;
    case BannerPosition::BottomRight: return bannerViewBottomRight;
    case BannerPosition::Center: return bannerViewCenter;
  }
  return bannerViewTop;
}

// `bannerInc` goes round the list: with two ids, successive requests use entries 0, 1 and 0 again.
// With an empty list the test unit stays and the counter returns to 0. In test mode the counter
// doesn't move.
void AdsManager::request_banner(BannerPosition position, BannerSize size) {
  std::string unit = network().test_unit(AdFormat::Banner);
  if (!ShowTestAds) {
    // Every request, at any position, takes the next entry; an empty entry serves the test unit.
    const int count = static_cast<int>(bannerIds.size());
    if (bannerInc < count && !bannerIds[static_cast<std::size_t>(bannerInc)].empty())
      unit = bannerIds[static_cast<std::size_t>(bannerInc)];
    ++bannerInc;
    if (bannerInc >= count) bannerInc = 0;
  }
  AdId& held = banner_at(position);
  // Overwrites the held id without destroying the old banner, so `replace_banner` has to do that
  // first.
  held = network().create_banner(unit, size, position);
  network().load_banner(held);
}

// The public show methods all come through here and differ only in position and size. Destroying
// the old banner first keeps one banner to a position, even when the new one has another size.
void AdsManager::replace_banner(BannerPosition position, BannerSize size) {
  if (low_memory()) return;
  hideBanner(banner_at(position));
  request_banner(position, size);
}

void AdsManager::showBannerTop() { replace_banner(BannerPosition::Top, BannerSize::standard()); }
void AdsManager::showBannerBottom() { replace_banner(BannerPosition::Bottom, BannerSize::standard()); }
void AdsManager::showBannerTopLeft() { replace_banner(BannerPosition::TopLeft, BannerSize::standard()); }
void AdsManager::showBannerTopRight() { replace_banner(BannerPosition::TopRight, BannerSize::standard()); }
void AdsManager::showBannerBottomLeft() { replace_banner(BannerPosition::BottomLeft, BannerSize::standard()); }
void AdsManager::showBannerBottomRight() { replace_banner(BannerPosition::BottomRight, BannerSize::standard()); }
void AdsManager::showBannerCenter() { replace_banner(BannerPosition::Center, BannerSize::standard()); }

void AdsManager::showRectangleBannerTop() { replace_banner(BannerPosition::Top, BannerSize::medium_rectangle()); }
void AdsManager::showRectangleBannerBottom() { replace_banner(BannerPosition::Bottom, BannerSize::medium_rectangle()); }
void AdsManager::showRectangleBannerTopLeft() { replace_banner(BannerPosition::TopLeft, BannerSize::medium_rectangle()); }
void AdsManager::showRectangleBannerTopRight() { replace_banner(BannerPosition::TopRight, BannerSize::medium_rectangle()); }
void AdsManager::showRectangleBannerBottomLeft() {
  replace_banner(BannerPosition::BottomLeft, BannerSize::medium_rectangle());
}
void AdsManager::showRectangleBannerBottomRight() {
  replace_banner(BannerPosition::BottomRight, BannerSize::medium_rectangle());
}
void AdsManager::showRectangleBannerCenter() { replace_banner(BannerPosition::Center, BannerSize::medium_rectangle()); }

void AdsManager::showSmartBannerTop() { replace_banner(BannerPosition::Top, BannerSize::smart()); }
void AdsManager::showSmartBannerBottom() { replace_banner(BannerPosition::Bottom, BannerSize::smart()); }
void AdsManager::showSmartBannerTopLeft() { replace_banner(BannerPosition::TopLeft, BannerSize::smart()); }
void AdsManager::showSmartBannerTopRight() { replace_banner(BannerPosition::TopRight, BannerSize::smart()); }
void AdsManager::showSmartBannerBottomLeft() { replace_banner(BannerPosition::BottomLeft, BannerSize::smart()); }
void AdsManager::showSmartBannerBottomRight() { replace_banner(BannerPosition::BottomRight, BannerSize::smart()); }
void AdsManager::showSmartBannerCenter() { replace_banner(BannerPosition::Center, BannerSize::smart()); }

void AdsManager::showAdaptiveBannerTop() { replace_banner(BannerPosition::Top, BannerSize::adaptive()); }
void AdsManager::showAdaptiveBannerBottom() { replace_banner(BannerPosition::Bottom, BannerSize::adaptive()); }
void AdsManager::showAdaptiveBannerTopLeft() { replace_banner(BannerPosition::TopLeft, BannerSize::adaptive()); }
void AdsManager::showAdaptiveBannerTopRight() { replace_banner(BannerPosition::TopRight, BannerSize::adaptive()); }
void AdsManager::showAdaptiveBannerBottomLeft() { replace_banner(BannerPosition::BottomLeft, BannerSize::adaptive()); }
void AdsManager::showAdaptiveBannerBottomRight() { replace_banner(BannerPosition::BottomRight, BannerSize::adaptive()); }
void AdsManager::showAdaptiveBannerCenter() { replace_banner(BannerPosition::Center, BannerSize::adaptive()); }

// Takes its width from `kCustomBannerWidth`, shared with the bottom variant, so changing the
// constant alters both.
void AdsManager::showAdaptiveBannerTopCustomWidth() {
  replace_banner(BannerPosition::Top, BannerSize::adaptive(kCustomBannerWidth));
}
void AdsManager::showAdaptiveBannerBottomCustomWidth() {
  replace_banner(BannerPosition::Bottom, BannerSize::adaptive(kCustomBannerWidth));
}

// --- hiding (not subject to the low-memory rule: there is nothing to hide then) ---

void AdsManager::hideBanner(AdId banner) {
  if (banner != 0) network().destroy_banner(banner);
}

void AdsManager::hideTopBanner() { hideBanner(bannerViewTop); }
void AdsManager::hideBottomBanner() { hideBanner(bannerViewBottom); }
void AdsManager::hideTopLeftBanner() { hideBanner(bannerViewTopLeft); }
void AdsManager::hideTopRightBanner() { hideBanner(bannerViewTopRight); }
void AdsManager::hideBottomLeftBanner() { hideBanner(bannerViewBottomLeft); }
void AdsManager::hideBottomRightBanner() { hideBanner(bannerViewBottomRight); }
void AdsManager::hideCenterBanner() { hideBanner(bannerViewCenter); }

// Positions that were never filled hold 0 and are skipped, so callers needn't know which ones are
// in use.
void AdsManager::hideAllBanners() {
  hideTopBanner();
  hideBottomBanner();
  hideBottomLeftBanner();
  hideBottomRightBanner();
  hideCenterBanner();
  hideTopLeftBanner();
  hideTopRightBanner();
}

}  // namespace cb
