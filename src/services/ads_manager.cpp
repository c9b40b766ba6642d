#include "services/ads_manager.h"

namespace cb {

// Nothing to show until the advertising network is wired in behind the facade.
void AdsManager::showInterstitial() {}
void AdsManager::showAdaptiveBannerTopRight() {}
void AdsManager::showRectangleBannerBottomLeft() {}
void AdsManager::hideTopRightBanner() {}
void AdsManager::hideBottomLeftBanner() {}
void AdsManager::ShowRewardedVideoAd() {}

}  // namespace cb
