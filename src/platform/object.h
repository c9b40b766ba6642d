#pragma once
// The scene's object tree: names, tags, activation, parents, ordered children, transforms and
// components. Lifecycle callbacks are driven from here (activation) and from Engine (frames).

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace cb {

class Scene;
class Engine;
class Component;

/// `U`, as a type that depends on `T` (so a template's use of it waits for T).
template <class T, class U>
struct DependentOn {
  using type = U;
};

class GameObject {
 public:
  GameObject(std::string name, Scene* scene);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  const std::string& name() const { return name_; }
  void set_name(std::string n);
  const std::string& tag() const { return tag_; }
  void set_tag(std::string t);
  /// Process-unique id; never reused, so it can check a stale reference.
  std::uint64_t id() const { return id_; }
  /// Changes whenever any object tree changes shape: an object made or destroyed, renamed or
  /// retagged, moved to another parent or scene, queued for destruction, or given a component. A
  /// lookup by name, tag or component stays right while it holds, so a caller can keep its answer
  /// instead of looking again.
  static std::uint64_t tree_version();

  // --- activation ---
  bool active_self() const { return active_self_; }
  /// Own flag and every ancestor's, once the scene is loaded.
  bool active_in_hierarchy() const { return active_in_hierarchy_; }
  /// Runs created/enabled or disabled on the subtree when the hierarchy state changes.
  void set_active(bool active);
  bool pending_destroy() const { return pending_destroy_; }

  // --- tree ---
  GameObject* parent() const { return parent_; }
  std::size_t child_count() const { return children_.size(); }
  /// Child by index; nullptr when out of range (a scene-authoring fault the caller may test).
  GameObject* child(std::size_t index) const;
  /// Creates a new child at the end of the children list; active unless told otherwise.
  GameObject& add_child(std::string name, bool active = true);
  /// Moves this object under `new_parent` (nullptr: scene root), keeping its world pose.
  void set_parent(GameObject* new_parent);
  /// Depth-first search of the subtree (this object included) by exact name.
  GameObject* find(std::string_view name);
  /// Index of this object among its parent's children (or the scene's roots).
  std::size_t sibling_index() const;

  // --- transform (local is relative to the parent) ---
  const glm::vec3& local_position() const { return local_position_; }
  const glm::quat& local_rotation() const { return local_rotation_; }
  const glm::vec3& local_scale() const { return local_scale_; }
  void set_local_position(const glm::vec3& p);
  void set_local_rotation(const glm::quat& r);
  void set_local_scale(const glm::vec3& s);
  glm::vec3 position() const;
  glm::quat rotation() const;
  glm::vec3 lossy_scale() const;
  void set_position(const glm::vec3& world);
  void set_rotation(const glm::quat& world);
  /// set_rotation then set_position, telling the subtree of the move once.
  void set_pose(const glm::vec3& world_position, const glm::quat& world_rotation);
  /// Rotation in degrees about x, y, z (applied y, x, z as a driving game expects).
  void set_euler(const glm::vec3& degrees);
  glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
  glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
  glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
  const glm::mat4& world_matrix() const;
  /// glm::inverse(world_matrix()), kept for the object's current pose: placing many children of
  /// one parent, or asking each frame about an object that stands still, inverts once.
  glm::mat4 inverse_world_matrix() const;
  /// Bumped on every change of this object's world transform; lets caches skip unchanged objects.
  std::uint64_t transform_version() const { return version_; }

  // --- components ---
  template <class T, class... Args>
  T& add(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    attach(std::move(owned));
    return ref;
  }
  template <class T>
  T* get() const {
    for (const auto& c : components_) {
      if constexpr (std::is_final_v<T>) {  // no subclass: the exact type decides, more cheaply
        // Read through a type that depends on T: Component is only declared here, and clang
        // checks a typeid that does not depend on T where the template is written.
        const typename DependentOn<T, Component>::type& component = *c;
        if (typeid(component) == typeid(T)) return static_cast<T*>(c.get());
      } else if (auto* t = dynamic_cast<T*>(c.get())) {
        return t;
      }
    }
    return nullptr;
  }
  template <class T>
  T* get_in_children() const {
    if (T* t = get<T>()) return t;
    for (const auto& ch : children_)
      if (T* t = ch->get_in_children<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }

  Scene& scene() const { return *scene_; }
  Engine& engine() const;

 private:
  friend class Scene;
  friend class Engine;
  void attach(std::unique_ptr<Component> c);
  static void bump_tree_version();
  void mark_transform_dirty();
  void refresh_world() const;
  // Walks the subtree whose hierarchy state turned on/off.
  void become_active();
  void become_inactive();
  void set_scene_recursive(Scene* s);
  std::unique_ptr<GameObject> detach_from_parent();

  std::string name_;
  std::string tag_ = "Untagged";
  std::uint64_t id_;
  Scene* scene_;
  GameObject* parent_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  bool active_self_ = true;
  bool active_in_hierarchy_ = false;
  bool pending_destroy_ = false;

  glm::vec3 local_position_{0.0f};
  glm::quat local_rotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 local_scale_{1.0f};
  mutable glm::mat4 world_{1.0f};
  mutable glm::quat world_rotation_{1.0f, 0.0f, 0.0f, 0.0f};
  mutable bool world_dirty_ = true;
  mutable std::uint64_t version_ = 1;
};

/// Checked reference to an object that may be destroyed while the holder lives.
class ObjectHandle {
 public:
  ObjectHandle() = default;
  explicit ObjectHandle(GameObject* o);
  GameObject* get() const;
  explicit operator bool() const { return get() != nullptr; }

 private:
  std::uint64_t id_ = 0;
  GameObject* ptr_ = nullptr;
};

}  // namespace cb
