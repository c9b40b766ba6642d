#pragma once
// The settings' graphics page: five presets (AUTO follows the device's memory, LOW to ULTRA pick a
// quality level) and what the level in force draws. A press applies and saves at once.

#include "platform/component.h"

namespace cb {

class Text;

class GraphicsPage : public Behaviour {
 public:
  Text* QualityValue = nullptr;   ///< the quality level in force
  Text* DistanceValue = nullptr;  ///< share of the view drawn
  Text* DetailValue = nullptr;    ///< how many small parts are drawn
  Text* WeatherValue = nullptr;   ///< share of the rain and snow drawn
  Text* DropsValue = nullptr;     ///< the lens drops' buffer size

  void on_update() override { show(); }
  /// Preset button `preset` (0 AUTO to 4 ULTRA; others are held to that range).
  void SetPreset(int preset);

 private:
  void show();
};

}  // namespace cb
