#pragma once
// Finding objects the way a script names them: by name, or by a path of names joined by '/' that
// ends the object's path from its root ("CarSelection/CoinsCars"), over the scenes a player sees.

#include "platform/engine.h"

#include <string>
#include <string_view>
#include <vector>

namespace cb {
class Button;
}

namespace cb::app {

/// The running scene, then the one holding what survives scene loads (when it has objects).
std::vector<Scene*> visible_scenes(Engine& engine);

/// The object's names from its root down, joined by '/'.
std::string object_path(const GameObject& object);

/// True when `pattern` is the object's name or, holding '/', the end of its path (all of it from
/// a root when the pattern starts with '/').
bool matches(const GameObject& object, std::string_view pattern);

/// Every object of the visible scenes that `pattern` names, active or not, depth-first.
std::vector<GameObject*> find_objects(Engine& engine, std::string_view pattern);

/// The button named `pattern` that a player can press now (several panels may carry one of the
/// same name; only one is on screen), or nullptr.
Button* pressable_button(Engine& engine, std::string_view pattern);
/// Presses that button; false when there is none to press.
bool press_button(Engine& engine, std::string_view pattern);

/// Paths of `objects`, joined by ", " (for messages).
std::string path_list(const std::vector<GameObject*>& objects);

}  // namespace cb::app
