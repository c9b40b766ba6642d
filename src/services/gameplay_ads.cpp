#include "services/gameplay_ads.h"

#include "services/ads_manager.h"

namespace cb {

void GameplayAds::on_enabled() {
  AdsManager* ads = AdsManager::instance;
  if (!ads) return;  // a level scene started without the start-up scene has no facade
  ads->showInterstitial();
  ads->showAdaptiveBannerTopRight();
  ads->showRectangleBannerBottomLeft();
}

}  // namespace cb
