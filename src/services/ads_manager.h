#pragma once
// The advertising facade as the rest of the game reaches it: one instance kept across scene loads,
// found through `instance`. Callers skip their advert calls while no facade exists (a level scene
// started on its own, or before the facade object has been created).
//
// Only the operations the game calls are declared here, and they show nothing yet: the advertising
// network behind them and the facade's banner, interstitial and rewarded-video work arrive with the
// menu and its adverts.

#include "platform/component.h"

namespace cb {

class AdsManager : public Behaviour {
 public:
  /// The one live facade, or nullptr.
  static inline AdsManager* instance = nullptr;

  void showInterstitial();
  void showAdaptiveBannerTopRight();
  void showRectangleBannerBottomLeft();
  void hideTopRightBanner();
  void hideBottomLeftBanner();
  /// Asks for a rewarded video; a reward arrives later through the reward flags.
  void ShowRewardedVideoAd();
};

}  // namespace cb
