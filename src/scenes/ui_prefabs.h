#pragma once
// Screen pieces the menus need beyond the basic kit: a full-screen canvas root, a slider and the
// level button with its two marks.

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

/// A level button: image, button, then its two child marks "Lock" (first) and "Next" (second) and
/// its number. `open` authors it playable (image and button enabled, no mark); otherwise it is
/// locked: image and button disabled, the lock shown, the second mark hidden.
GameObject& level_button(GameObject& parent, std::string name, int number, const UiPlace& place, bool open,
                         std::string operation, std::function<void()> fn);

}  // namespace cb::scenes
