/*
 * Builds the advertising facade's object from one settings record. The house network is configured
 * first, if that is what the engine runs, and then the component is added and its fields are
 * filled.
 */
#include "scenes/ads_prefab.h"

#include "platform/engine.h"
#include "platform/house_ad_network.h"
#include "services/ads_manager.h"

namespace cb::scenes {

// The file is looked up on every call, and a missing folder or file gives default settings, so the
// object is created either way.
AdsManager& add_ads_manager(Scene& scene) { return add_ads_manager(scene, find_ads_config()); }

AdsManager& add_ads_manager(Scene& scene, const AdsConfig& config) {
  // Tests and other networks bring their own behaviour; only ours reads the file's values.
  if (auto* house = dynamic_cast<HouseAdNetwork*>(&scene.engine().ads())) house->configure(config.house);

  AdsManager& ads = scene.create("AdsManager").add<AdsManager>();
  ads.bannerIds = config.banner_ids;
  ads.interstitialIds = config.interstitial_ids;
  ads.rewardedVideoID = config.rewarded_video_id;
  ads.rewardedInterstitialID = config.rewarded_interstitial_id;
  ads.appOpenAdID = config.app_open_id;
  ads.ShowTestAds = config.show_test_ads;
  ads.showAppOpenAd = config.show_app_open_ad;
  ads.StopShowingAdsOnLowEndDevices = config.stop_showing_ads_on_low_end_devices;
  ads.screenOrientationForAppOpenAd = config.app_open_orientation;
  return ads;
}

}  // namespace cb::scenes
