#pragma once
// Sits on objects of the level scenes that the scene author picks: each time its object
// becomes active it asks the facade for an interstitial and the two level banners.

#include "platform/component.h"

namespace cb {

class GameplayAds : public Behaviour {
 public:
  /// Interstitial, then the adaptive banner top right, then the rectangle bottom left.
  void on_enabled() override;
};

}  // namespace cb
