#pragma once
// The player's weather panel: a toggle opens a bar of five preset buttons (sunny, night, rain,
// sunset, snow) and each button applies its preset at once: the marks of the buttons, the sun
// light's place, the sky, the fog, the night glow of the buildings, the light's colour and the
// rain or snow. Sunny puts out only the first 21 night materials; the rest glow on after a night.

#include "platform/component.h"
#include "platform/process_state.h"

#include <glm/glm.hpp>

#include <memory>
#include <vector>

namespace cb {

class GameObject;
struct Material;

class Weather_change : public Behaviour {
 public:
  /// The panel that started last; the level-start pick reads its night materials.
  static inline Weather_change* Instance = nullptr;

  GameObject* lt = nullptr;                           ///< the sun light
  GameObject* Rain = nullptr;                         ///< rain effect
  GameObject* snow = nullptr;                         ///< snow effect
  std::vector<GameObject*> position_lt;               ///< per preset, where the light stands
  std::vector<std::shared_ptr<Material>> skyboxes;    ///< per preset, the sky
  std::vector<std::shared_ptr<Material>> night;       ///< 33 building materials that glow at night
  std::vector<glm::vec4> fogColor;                    ///< per preset
  std::vector<glm::vec4> ltColor;                     ///< per preset
  GameObject* Weather_bar = nullptr;                  ///< the bar of preset buttons
  int Panel_Open = 0;                                 ///< 1 while the bar is open
  std::vector<GameObject*> season;                    ///< the preset buttons; child 0 of each: its mark

  void on_start() override;
  void on_destroyed() override;

  /// The toggle: opens the bar when closed, closes it when open.
  void Weather();
  void sunny_Weather() { apply(0); }
  void night_coludy_Weather() { apply(1); }
  void rain_Weather() { apply(2); }
  void sunset_Weather() { apply(3); }
  void snow_Weather() { apply(4); }
  /// Applies preset `preset` (0..4; outside, clamped with a log line), as its button does.
  void apply(int preset);
};

CITYBUS_PROCESS_RESET(Weather_change, [] { Weather_change::Instance = nullptr; });

}  // namespace cb
