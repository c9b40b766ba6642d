#pragma once
// Finding objects the way a script names them: by name, or by a path of names joined by '/' that
// ends the object's path from its root ("CarSelection/CoinsCars"), over the scenes a player sees.

#include "platform/engine.h"

#include <cstdint>
#include <functional>
#include <map>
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

/// The lookups above for a driver that asks for the same names every frame: each answer is kept
/// until an object tree changes shape (a scene load, an object made, destroyed, renamed or moved),
/// so a steady level costs a map lookup per name instead of a walk over every object.
class ObjectLookup {
 public:
  explicit ObjectLookup(Engine& engine) : engine_(engine) {}

  /// As find_objects.
  const std::vector<GameObject*>& find(std::string_view pattern);
  /// As Scene::find on the running scene: the first object of that name, or nullptr.
  GameObject* first_in_running_scene(std::string_view name);
  /// As pressable_button and press_button.
  Button* pressable_button(std::string_view pattern);
  bool press_button(std::string_view pattern);

 private:
  void forget_if_changed();

  Engine& engine_;
  std::uint64_t tree_version_ = 0;
  std::map<std::string, std::vector<GameObject*>, std::less<>> found_;
  std::map<std::string, GameObject*, std::less<>> first_;
};

}  // namespace cb::app
