#pragma once
// Screen pieces the menus need beyond the basic kit: a full-screen canvas root, a slider, the
// level card with its marks and the "Not enough coins" message.

#include "scenes/route_cards.h"
#include "scenes/ui_kit.h"

#include <functional>
#include <string>

namespace cb {
class Scene;
}

namespace cb::scenes {

/// A root object covering the whole screen, to hang panels on.
GameObject& ui_canvas(Scene& scene, std::string name, bool active = true);

/// A slider from `min` to `max` starting at `value`, with a caption on its left.
Slider& ui_slider(GameObject& parent, std::string name, std::string caption, const UiPlace& place, float min,
                  float max, float value);

struct LevelCard {
  GameObject* button = nullptr;
  GameObject* tick = nullptr;  ///< shown once the route has been driven
};

/// A level card: a tile with the route's picture, its number, name and length; its image, its
/// button, then its two child marks "Lock" (first) and "Next" (second), then the number and the
/// tick. `open` authors it playable (image and button enabled, no mark); otherwise it is locked:
/// image and button disabled, the lock shown, the second mark hidden.
LevelCard level_button(GameObject& parent, std::string name, const RouteCard& route, const UiPlace& place, bool open,
                       std::string operation, std::function<void()> fn);

/// The "Not enough coins" message the menu's bus shop, the toll and the fuel stop show, hidden
/// until then: a panel `name` centred on `parent` with the text and an "OK" button `ok` that
/// hides it again, reported as `ok_operation`.
GameObject& not_enough_coins_message(GameObject& parent, std::string name, std::string ok, std::string ok_operation);

}  // namespace cb::scenes
