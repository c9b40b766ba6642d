#pragma once
// A loaded scene: the roots of an object tree. Scenes are built by registered builders and owned
// by the Engine; objects live as long as their scene unless destroyed.

#include "platform/object.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace cb {

class Engine;

class Scene {
 public:
  Scene(Engine& engine, std::string name, int build_index);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  int build_index() const { return build_index_; }
  Engine& engine() const { return engine_; }
  /// True once the engine has run created/enabled for the scene; objects built before stay quiet.
  bool loaded() const { return loaded_; }

  /// Creates a root object (active unless told otherwise).
  GameObject& create(std::string name, bool active = true);
  const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
  /// First object with this exact name, depth-first over all roots (inactive ones too).
  GameObject* find(std::string_view name) const;
  /// Every object with this tag, active or not, depth-first.
  std::vector<GameObject*> find_with_tag(std::string_view tag) const;
  /// Calls `fn` for every object, depth-first, parents before children.
  void for_each(const std::function<void(GameObject&)>& fn) const;

 private:
  friend class Engine;
  friend class GameObject;
  Engine& engine_;
  std::string name_;
  int build_index_;
  bool loaded_ = false;
  std::vector<std::unique_ptr<GameObject>> roots_;
};

using SceneBuilder = std::function<void(Scene&)>;

}  // namespace cb
