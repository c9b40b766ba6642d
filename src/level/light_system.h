#pragma once
// The bus's headlights and indicators. Switching one indicator on switches the other off; the
// hazard button switches both on or off together. Each indicator lamp on the bus has a matching
// arrow on the dashboard (the mode-one controller's IndicatorLights), switched with it.

#include "platform/component.h"

#include <vector>

namespace cb {

class GameObject;

class Light_system : public Behaviour {
 public:
  GameObject* headLight = nullptr;
  std::vector<GameObject*> IndicatorLights;  ///< the two indicator lamps on the bus
  bool click = false;                        ///< hazard lights on

  /// Indicator `lite` (0 selects lamp 0, any other value lamp 1): off when it is on; otherwise
  /// on, and the other one off.
  void StartLight(int lite);
  /// Hazard lights: everything off first, then both on unless they were on.
  void BothIndicator();
  void headLightFunction();

 private:
  /// Lamp `k` on the bus and dashboard arrow `k` together.
  void set_indicator(int k, bool on);
};

}  // namespace cb
