#include "platform/object.h"

#include "platform/component.h"
#include "platform/engine.h"
#include "platform/physics.h"
#include "platform/scene.h"

#include <glm/gtc/matrix_transform.hpp>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <unordered_map>

namespace cb {

namespace {
std::atomic<std::uint64_t> g_next_id{1};
std::atomic<std::uint64_t> g_tree_version{1};

// Recent inverses by object id and transform version (a version changes with every move of the
// object or an ancestor, so an entry is never stale).
struct InverseEntry {
  std::uint64_t id = 0;
  std::uint64_t version = 0;
  glm::mat4 inverse{1.0f};
};
std::array<InverseEntry, 32> g_inverses;

// Position (+0, +0, +0), rotation (1, +0, +0, +0) and scale (1, 1, 1), bit for bit: the pose whose
// translate * rotate * scale glm makes the identity exactly (a -0 or any other value does not count).
bool is_identity_pose(const glm::vec3& p, const glm::quat& r, const glm::vec3& s) {
  static constexpr float kIdentity[10] = {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f, 1.0f};
  float pose[10];
  std::memcpy(pose, &p, sizeof p);
  pose[3] = r.x;
  pose[4] = r.y;
  pose[5] = r.z;
  pose[6] = r.w;
  std::memcpy(pose + 7, &s, sizeof s);
  return std::memcmp(pose, kIdentity, sizeof pose) == 0;
}

// glm's mat4 product (column j = ((a0 * b[j][0] + a1 * b[j][1]) + a2 * b[j][2]) + a3 * b[j][3]),
// four rows at a time: every lane does glm's multiplies and adds in glm's order, unfused, so the
// result is the same to the bit. A world matrix takes three of these.
glm::mat4 multiply(const glm::mat4& a, const glm::mat4& b) {
#if defined(__SSE2__)
  const __m128 a0 = _mm_loadu_ps(&a[0][0]);
  const __m128 a1 = _mm_loadu_ps(&a[1][0]);
  const __m128 a2 = _mm_loadu_ps(&a[2][0]);
  const __m128 a3 = _mm_loadu_ps(&a[3][0]);
  glm::mat4 r;
  for (int j = 0; j < 4; ++j) {
    __m128 sum = _mm_add_ps(_mm_mul_ps(a0, _mm_set1_ps(b[j][0])), _mm_mul_ps(a1, _mm_set1_ps(b[j][1])));
    sum = _mm_add_ps(sum, _mm_mul_ps(a2, _mm_set1_ps(b[j][2])));
    sum = _mm_add_ps(sum, _mm_mul_ps(a3, _mm_set1_ps(b[j][3])));
    _mm_storeu_ps(&r[j][0], sum);
  }
  return r;
#else
  return a * b;
#endif
}

// Live objects by id, so handles can tell a destroyed object from a live one.
std::unordered_map<std::uint64_t, GameObject*>& live_objects() {
  static std::unordered_map<std::uint64_t, GameObject*> map;
  return map;
}
}  // namespace

GameObject::GameObject(std::string name, Scene* scene)
    : name_(std::move(name)), id_(g_next_id++), scene_(scene) {
  live_objects().emplace(id_, this);
  bump_tree_version();
}

GameObject::~GameObject() {
  // Children first, then own components: a child's behaviour may still look at its parent.
  children_.clear();
  for (auto& c : components_) c->detaching();
  components_.clear();
  live_objects().erase(id_);
  bump_tree_version();
}

std::uint64_t GameObject::tree_version() { return g_tree_version.load(std::memory_order_relaxed); }
void GameObject::bump_tree_version() { g_tree_version.fetch_add(1, std::memory_order_relaxed); }

void GameObject::set_name(std::string n) {
  name_ = std::move(n);
  bump_tree_version();
}

void GameObject::set_tag(std::string t) {
  tag_ = std::move(t);
  bump_tree_version();
}

Engine& GameObject::engine() const { return scene_->engine(); }

GameObject* GameObject::child(std::size_t index) const {
  return index < children_.size() ? children_[index].get() : nullptr;
}

GameObject& GameObject::add_child(std::string name, bool active) {
  auto owned = std::make_unique<GameObject>(std::move(name), scene_);
  GameObject& ref = *owned;
  ref.parent_ = this;
  ref.active_self_ = active;
  children_.push_back(std::move(owned));
  if (active && active_in_hierarchy_) ref.become_active();
  return ref;
}

std::unique_ptr<GameObject> GameObject::detach_from_parent() {
  auto& list = parent_ ? parent_->children_ : scene_->roots_;
  auto it = std::find_if(list.begin(), list.end(), [this](const auto& p) { return p.get() == this; });
  std::unique_ptr<GameObject> owned = std::move(*it);
  list.erase(it);
  parent_ = nullptr;
  bump_tree_version();
  return owned;
}

// World position and rotation are read while the old parent still counts, then turned into local
// values under the new one. Scale is not converted, so world size can change. Activation is
// settled last, so callbacks see the final place and pose.
void GameObject::set_parent(GameObject* new_parent) {
  if (new_parent == parent_) return;
  const glm::vec3 world_pos = position();
  const glm::quat world_rot = rotation();
  const bool was_active = active_in_hierarchy_;
  std::unique_ptr<GameObject> owned = detach_from_parent();
  if (new_parent) {
    if (&new_parent->scene() != scene_) set_scene_recursive(&new_parent->scene());
    parent_ = new_parent;
    new_parent->children_.push_back(std::move(owned));
  } else {
    scene_->roots_.push_back(std::move(owned));
  }
  set_position(world_pos);
  set_rotation(world_rot);
  const bool now_active = active_self_ && (parent_ ? parent_->active_in_hierarchy_ : scene_->loaded_);
  if (was_active && !now_active) become_inactive();
  if (!was_active && now_active) become_active();
}

void GameObject::set_scene_recursive(Scene* s) {
  bump_tree_version();
  scene_ = s;
  for (auto& c : children_) c->set_scene_recursive(s);
}

GameObject* GameObject::find(std::string_view name) {
  if (name_ == name) return this;
  for (auto& c : children_)
    if (GameObject* f = c->find(name)) return f;
  return nullptr;
}

std::size_t GameObject::sibling_index() const {
  const auto& list = parent_ ? parent_->children_ : scene_->roots_;
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return i;
  return 0;
}

// --- activation ---

void GameObject::set_active(bool active) {
  if (active_self_ == active) return;
  active_self_ = active;
  const bool parent_active = parent_ ? parent_->active_in_hierarchy_ : scene_->loaded_;
  if (!parent_active) return;  // the hierarchy state does not change under an inactive parent
  if (active)
    become_active();
  else
    become_inactive();
}

void GameObject::become_active() {
  active_in_hierarchy_ = true;
  for (const auto& c : components_) {
    if (auto* b = dynamic_cast<Behaviour*>(c.get()))
      engine().behaviour_liveness_changed(*b);
    else if (auto* col = dynamic_cast<BoxCollider*>(c.get()))
      engine().physics().collider_activated(*col);
  }
  // Components may add siblings or children while we walk: index, do not iterate.
  for (std::size_t i = 0; i < components_.size(); ++i) {
    auto* b = dynamic_cast<Behaviour*>(components_[i].get());
    if (!b) continue;
    if (!b->created_) {
      b->created_ = true;
      b->on_created();
    }
    if (b->enabled_ && !b->enabled_called_ && active_in_hierarchy_) {
      b->enabled_called_ = true;
      b->on_enabled();
    }
  }
  for (std::size_t i = 0; i < children_.size(); ++i) {
    GameObject* c = children_[i].get();
    if (c->active_self_ && !c->active_in_hierarchy_ && active_in_hierarchy_) c->become_active();
  }
}

void GameObject::become_inactive() {
  active_in_hierarchy_ = false;
  for (const auto& c : components_)
    if (auto* b = dynamic_cast<Behaviour*>(c.get())) engine().behaviour_liveness_changed(*b);
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (auto* col = dynamic_cast<BoxCollider*>(c)) engine().physics().collider_deactivated(*col);
    auto* b = dynamic_cast<Behaviour*>(c);
    if (!b) continue;
    engine().scheduler().stop_owner(b, false);
    if (b->enabled_called_) {
      b->enabled_called_ = false;
      b->on_disabled();
    }
  }
  for (std::size_t i = 0; i < children_.size(); ++i) {
    GameObject* c = children_[i].get();
    if (c->active_in_hierarchy_) c->become_inactive();
  }
}

// --- transform ---

void GameObject::mark_transform_dirty() {
  world_dirty_ = true;
  // Children get a new version too: physics compares it to decide whether a collider's cached box
  // must be rebuilt, and a parent's move shifts that box.
  ++version_;
  for (auto& c : children_) c->mark_transform_dirty();
}

void GameObject::set_local_position(const glm::vec3& p) {
  local_position_ = p;
  mark_transform_dirty();
}
void GameObject::set_local_rotation(const glm::quat& r) {
  local_rotation_ = glm::normalize(r);
  mark_transform_dirty();
}
void GameObject::set_local_scale(const glm::vec3& s) {
  local_scale_ = s;
  mark_transform_dirty();
}

void GameObject::refresh_world() const {
  if (!world_dirty_) return;
  // Many objects sit exactly on their parent (a car's body, a group of seats): their local matrix
  // is the identity to the bit, with no need to build it.
  const glm::mat4 local = is_identity_pose(local_position_, local_rotation_, local_scale_)
                              ? glm::mat4(1.0f)
                              : multiply(multiply(glm::translate(glm::mat4(1.0f), local_position_),
                                                  glm::mat4_cast(local_rotation_)),
                                         glm::scale(glm::mat4(1.0f), local_scale_));
  if (parent_) {
    world_ = multiply(parent_->world_matrix(), local);
    world_rotation_ = parent_->rotation() * local_rotation_;
  } else {
    world_ = local;
    world_rotation_ = local_rotation_;
  }
  world_dirty_ = false;
}

const glm::mat4& GameObject::world_matrix() const {
  refresh_world();
  return world_;
}


glm::mat4 GameObject::inverse_world_matrix() const {
  InverseEntry& e = g_inverses[id_ % g_inverses.size()];
  if (e.id != id_ || e.version != version_) {
    e.inverse = glm::inverse(world_matrix());
    e.id = id_;
    e.version = version_;
  }
  return e.inverse;
}

glm::vec3 GameObject::position() const { return glm::vec3(world_matrix()[3]); }

glm::quat GameObject::rotation() const {
  refresh_world();
  return world_rotation_;
}

// Multiplies scales axis by axis and ignores rotation, so under a turned, unevenly scaled parent
// it is an approximation. Parent (2, 1, 1) and own (1, 3, 1) give (2, 3, 1).
glm::vec3 GameObject::lossy_scale() const {
  glm::vec3 s = local_scale_;
  for (const GameObject* p = parent_; p; p = p->parent_) s *= p->local_scale_;
  return s;
}

void GameObject::set_position(const glm::vec3& world) {
  if (parent_) {
    const glm::mat4 inv = parent_->inverse_world_matrix();
    set_local_position(glm::vec3(inv * glm::vec4(world, 1.0f)));
  } else {
    set_local_position(world);
  }
}

void GameObject::set_rotation(const glm::quat& world) {
  set_local_rotation(parent_ ? glm::inverse(parent_->rotation()) * world : world);
}

void GameObject::set_pose(const glm::vec3& world_position, const glm::quat& world_rotation) {
  // Each part reads only the parent, as set_rotation and set_position do.
  local_rotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * world_rotation : world_rotation);
  local_position_ =
      parent_ ? glm::vec3(parent_->inverse_world_matrix() * glm::vec4(world_position, 1.0f)) : world_position;
  mark_transform_dirty();
}

void GameObject::set_euler(const glm::vec3& degrees) {
  // The rightmost turn acts first, so about the fixed axes the order is z, then x, then y.
  const glm::quat q = glm::angleAxis(glm::radians(degrees.y), glm::vec3(0, 1, 0)) *
                      glm::angleAxis(glm::radians(degrees.x), glm::vec3(1, 0, 0)) *
                      glm::angleAxis(glm::radians(degrees.z), glm::vec3(0, 0, 1));
  set_rotation(q);
}

// --- components ---

void GameObject::attach(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  raw->object_ = this;
  components_.push_back(std::move(c));
  bump_tree_version();
  raw->attached();
  // A behaviour added to a live object gets its callbacks at once, as if it had been there.
  if (auto* b = dynamic_cast<Behaviour*>(raw); b && active_in_hierarchy_) {
    b->created_ = true;
    b->on_created();
    if (b->enabled_ && active_in_hierarchy_) {
      b->enabled_called_ = true;
      b->on_enabled();
    }
  }
}

// --- handles ---

ObjectHandle::ObjectHandle(GameObject* o) : id_(o ? o->id() : 0), ptr_(o) {}

// Looks up by id and never follows ptr_, which may dangle; a new object at the same address has
// another id and is not mistaken for the old one.
GameObject* ObjectHandle::get() const {
  if (!ptr_) return nullptr;
  auto it = live_objects().find(id_);
  return it == live_objects().end() ? nullptr : it->second;
}

}  // namespace cb
