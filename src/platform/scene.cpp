/*
 * Owns the scene's root objects and walks their trees, visiting a parent before its children.
 */
#include "platform/scene.h"

#include "platform/engine.h"

namespace cb {

Scene::Scene(Engine& engine, std::string name, int build_index)
    : engine_(engine), name_(std::move(name)), build_index_(build_index) {}

// Destroys the objects while the scene's other members still exist.
Scene::~Scene() { roots_.clear(); }

GameObject& Scene::create(std::string name, bool active) {
  auto owned = std::make_unique<GameObject>(std::move(name), this);
  GameObject& ref = *owned;
  ref.active_self_ = active;
  roots_.push_back(std::move(owned));
  // Activation comes after the push, so the object is already among the roots when it runs. The
  // reference stays good if the vector grows, as it holds pointers.
  if (active && loaded_) ref.become_active();
  return ref;
}

namespace {
GameObject* find_in(const std::vector<std::unique_ptr<GameObject>>& list, std::string_view name) {
  for (const auto& o : list)
    if (GameObject* f = o->find(name)) return f;
  return nullptr;
}
void walk(GameObject& o, const std::function<void(GameObject&)>& fn) {
  fn(o);
  for (std::size_t i = 0; i < o.child_count(); ++i) walk(*o.child(i), fn);
}
}  // namespace

GameObject* Scene::find(std::string_view name) const { return find_in(roots_, name); }

std::vector<GameObject*> Scene::find_with_tag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for_each([&](GameObject& o) {
    if (o.tag() == tag) out.push_back(&o);
  });
  return out;
}

void Scene::for_each(const std::function<void(GameObject&)>& fn) const {
  // The size is read again at each step, so roots the callback appends are visited too.
  for (std::size_t i = 0; i < roots_.size(); ++i) walk(*roots_[i], fn);
}

}  // namespace cb
