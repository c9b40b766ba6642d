#pragma once
// A bus's figures card in the upgrade shop: four bars and the bus's upgrade levels and
// prices, filled each time the card is shown.

#include "platform/component.h"

namespace cb {

class GameObject;

class CarSpecs : public Behaviour {
 public:
  GameObject* top = nullptr;     ///< top speed bar
  GameObject* handle = nullptr;  ///< handling bar
  GameObject* accel = nullptr;   ///< acceleration bar
  GameObject* grip = nullptr;    ///< grip bar
  /// Child r: engine, nitro, handling, top speed rows; in each, child 0 the level label and child
  /// 1 the price label.
  GameObject* upgradePannal = nullptr;
  int carNumb = 0;  ///< the bus this card describes
  float topValue = 1.0f, handleValue = 1.0f, accelValue = 1.0f, gripValue = 1.0f;

  void on_enabled() override;
};

}  // namespace cb
