#pragma once
// The driving HUD ("DrivingCanvas"): pause and camera buttons, coins, the speedometer dial, the
// bay hint, the minimap frame, the door button, the cabin button with its fold-out panel, the
// indicator arrows, the driving controls and, in the debug overlay, the view distance. Every
// button object is named after the operation it calls.

#include "scenes/ui_kit.h"

#include <vector>

namespace cb {
class GameObject;
class LevelController;
class Icon;
class Image;
class Text;
class VehicleCamera;
class brake;
}  // namespace cb

namespace cb::scenes {

class BayHint;
class Guidance;
class HudGauges;

struct HudParts {
  GameObject* driving = nullptr;      ///< DrivingCanvas
  Text* speed = nullptr;
  Text* coins = nullptr;
  Text* memoryfar = nullptr;
  GameObject* controls = nullptr;     ///< ControlerButtons
  GameObject* map = nullptr;          ///< the minimap frame
  GameObject* door_button = nullptr;  ///< DoorOpenBtn, inactive
  GameObject* speed_panel = nullptr;  ///< SPEED_BOOST, inactive
  std::vector<Image*> indicators;     ///< left, right; off
  GameObject* interior = nullptr;
  BayHint* bay_hint = nullptr;
  brake* pedal = nullptr;
  GameObject* cabin_panel = nullptr;  ///< CabinPanel, folded at the start
  GameObject* cabin_button = nullptr;  ///< Cabin, which folds the panel out
  Icon* engine_icon = nullptr;         ///< on the Engine button
  HudGauges* gauges = nullptr;
  Guidance* guidance = nullptr;
  GameObject* mirror_frame = nullptr;  ///< MirrorFrame, shown while a rear mirror is on
};

/// The HUD's one slot for transient notices, under the objective line and the bay hint: a box of
/// `size` there. The scenes' own notices take this place.
UiPlace notice_slot(glm::vec2 size);
/// Under the notice slot: where a scripted view's caption shows, `width` pixels wide.
UiPlace caption_slot(float width);

/// `buses` (index = bus number) are the buses whose lights the light buttons switch.
HudParts build_hud(GameObject& canvas, LevelController& game, const std::vector<GameObject*>& buses, VehicleCamera& camera);

}  // namespace cb::scenes
