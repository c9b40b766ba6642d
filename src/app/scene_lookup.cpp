/*
 * Turns the names a script uses into live objects. The search functions walk the visible scenes on
 * each call and filter by name or path; button presses then pick the first match that can be
 * clicked at that moment. ObjectLookup keeps such answers in maps that it empties when the global
 * tree version moves, so the pointers it holds are not used beyond the tree they were found in.
 */
#include "app/scene_lookup.h"

#include "platform/ui.h"

namespace cb::app {

std::vector<Scene*> visible_scenes(Engine& engine) {
  std::vector<Scene*> scenes;
  if (Scene* running = engine.active_scene()) scenes.push_back(running);
  if (!engine.persistent_scene().roots().empty()) scenes.push_back(&engine.persistent_scene());
  return scenes;
}

std::string object_path(const GameObject& object) {
  std::string path = object.name();
  for (const GameObject* p = object.parent(); p; p = p->parent()) path = p->name() + "/" + path;
  return path;
}

// Works from the last name backwards. For an object at MenuCanvas/CarSelection/CoinsCars,
// "CarSelection/CoinsCars" compares CoinsCars, steps to the parent, compares CarSelection and
// succeeds; "/CarSelection/CoinsCars" fails at the last step because CarSelection still has a
// parent.
bool matches(const GameObject& object, std::string_view pattern) {
  if (pattern.find('/') == std::string_view::npos) return object.name() == pattern;
  // A leading '/' anchors the path at a root.
  const bool anchored = pattern.starts_with('/');
  if (anchored) pattern.remove_prefix(1);
  // Compare name by name from the end, walking up the parents.
  const GameObject* o = &object;
  while (true) {
    const std::size_t slash = pattern.rfind('/');
    const std::string_view last = slash == std::string_view::npos ? pattern : pattern.substr(slash + 1);
    if (!o || o->name() != last) return false;
    if (slash == std::string_view::npos) return !anchored || !o->parent();
    pattern = pattern.substr(0, slash);
    o = o->parent();
  }
}

std::vector<GameObject*> find_objects(Engine& engine, std::string_view pattern) {
  std::vector<GameObject*> found;
  for (Scene* scene : visible_scenes(engine))
    scene->for_each([&](GameObject& o) {
      if (!o.pending_destroy() && matches(o, pattern)) found.push_back(&o);
    });
  return found;
}

std::string path_list(const std::vector<GameObject*>& objects) {
  std::string s;
  for (const GameObject* o : objects) {
    if (!s.empty()) s += ", ";
    s += object_path(*o);
  }
  return s;
}

Button* pressable_button(Engine& engine, std::string_view pattern) {
  for (GameObject* o : find_objects(engine, pattern)) {
    Button* b = o->get<Button>();
    if (b && b->can_click()) return b;
  }
  return nullptr;
}

bool press_button(Engine& engine, std::string_view pattern) {
  Button* b = pressable_button(engine, pattern);
  return b && b->click();
}

// Must run before either map is read, since the kept pointers may dangle once the tree has
// changed.
void ObjectLookup::forget_if_changed() {
  if (GameObject::tree_version() == tree_version_) return;
  tree_version_ = GameObject::tree_version();
  found_.clear();
  first_.clear();
}

// The reference points into the map and holds until a later lookup finds the tree changed and
// clears it. A name with no match is kept too, as an empty list.
const std::vector<GameObject*>& ObjectLookup::find(std::string_view pattern) {
  forget_if_changed();
  auto it = found_.find(pattern);
  if (it == found_.end()) it = found_.emplace(std::string(pattern), find_objects(engine_, pattern)).first;
  return it->second;
}

GameObject* ObjectLookup::first_in_running_scene(std::string_view name) {
  forget_if_changed();
  auto it = first_.find(name);
  if (it == first_.end()) {
    Scene* scene = engine_.active_scene();
    it = first_.emplace(std::string(name), scene ? scene->find(name) : nullptr).first;
  }
  return it->second;
}

// The buttons' states are read afresh on every call; only which objects carry the name is kept.
Button* ObjectLookup::pressable_button(std::string_view pattern) {
  for (GameObject* o : find(pattern)) {
    Button* b = o->get<Button>();
    if (b && b->can_click()) return b;
  }
  return nullptr;
}

bool ObjectLookup::press_button(std::string_view pattern) {
  Button* b = pressable_button(pattern);
  return b && b->click();
}

}  // namespace cb::app
