#include "platform/physics.h"

#include "platform/broad_phase.h"
#include "platform/engine.h"
#include "platform/object.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>

namespace cb {

const BoxCollider* solid_box(const GameObject& object) {
  for (const auto& c : object.components())
    if (typeid(*c) == typeid(BoxCollider))  // final: the exact type decides, more cheaply than a cast
      if (const auto* box = static_cast<const BoxCollider*>(c.get()); !box->trigger) return box;
  return nullptr;
}

using physics_detail::Aabb;
using physics_detail::grown;
using physics_detail::overlaps;
using physics_detail::StaticGrid;
using physics_detail::SweepList;

namespace {

constexpr float kGravity = 9.81f;
// A contact lasts while the boxes stay within this distance, so a body resting against a wall
// after being pushed out does not end and restart its contact every other step.
constexpr float kContactMargin = 0.02f;

/// Oriented box in world space: centre, unit axes, half extents along them.
struct Obb {
  glm::vec3 c{0.0f};
  glm::vec3 u[3]{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  glm::vec3 e{0.0f};
  bool upright = true;  // turned about y only, as most of a city is
};

Obb world_box(const GameObject& o, const glm::vec3& center, const glm::vec3& size) {
  Obb b;
  b.c = glm::vec3(o.world_matrix() * glm::vec4(center, 1.0f));
  const glm::mat3 r = glm::mat3_cast(o.rotation());
  for (int i = 0; i < 3; ++i) b.u[i] = r[i];
  b.e = glm::abs(size * o.lossy_scale()) * 0.5f;
  b.upright = b.u[1].y > 1.0f - 1e-6f;
  return b;
}

Aabb bounds(const Obb& b) {
  glm::vec3 h{0.0f};
  for (int i = 0; i < 3; ++i) h += glm::abs(b.u[i]) * b.e[i];
  return Aabb{b.c - h, b.c + h};
}

/// Separating-axis test over the 15 axes of two oriented boxes. Returns the smallest overlap
/// (depth) over the axes and, in `axis`, that axis pointing from `b` towards `a`. A value at or
/// below zero means separated; the test stops early once a value falls below `floor`.
float box_overlap(const Obb& a, const Obb& b, float floor, glm::vec3& axis) {
  constexpr float kParallel = 1e-6f;
  float R[3][3], AbsR[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      R[i][j] = glm::dot(a.u[i], b.u[j]);
      AbsR[i][j] = std::abs(R[i][j]) + kParallel;
    }
  const glm::vec3 d = a.c - b.c;
  const float t[3] = {glm::dot(d, a.u[0]), glm::dot(d, a.u[1]), glm::dot(d, a.u[2])};

  float best = std::numeric_limits<float>::max();
  auto consider = [&](float depth, const glm::vec3& l, float proj) {
    if (depth < best) {
      best = depth;
      axis = proj < 0.0f ? -l : l;
    }
    return depth >= floor;
  };
  for (int i = 0; i < 3; ++i) {  // a's faces
    const float rb = b.e[0] * AbsR[i][0] + b.e[1] * AbsR[i][1] + b.e[2] * AbsR[i][2];
    if (!consider(a.e[i] + rb - std::abs(t[i]), a.u[i], t[i])) return best;
  }
  for (int j = 0; j < 3; ++j) {  // b's faces
    const float ra = a.e[0] * AbsR[0][j] + a.e[1] * AbsR[1][j] + a.e[2] * AbsR[2][j];
    const float proj = t[0] * R[0][j] + t[1] * R[1][j] + t[2] * R[2][j];
    if (!consider(ra + b.e[j] - std::abs(proj), b.u[j], proj)) return best;
  }
  // Two upright boxes: every edge-pair axis repeats y or a face normal, so the faces decide.
  if (a.upright && b.upright) return best;
  for (int i = 0; i < 3; ++i) {  // edge pairs
    const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      const float len = std::sqrt(std::max(0.0f, 1.0f - R[i][j] * R[i][j]));
      if (len < 1e-3f) continue;  // parallel edges: the face axes already cover them
      const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      const float ra = a.e[i1] * AbsR[i2][j] + a.e[i2] * AbsR[i1][j];
      const float rb = b.e[j1] * AbsR[i][j2] + b.e[j2] * AbsR[i][j1];
      const float proj = t[i2] * R[i1][j] - t[i1] * R[i2][j];
      // A tiny bias keeps face axes preferred for the push when an edge axis ties.
      const float depth = (ra + rb - std::abs(proj)) / len + 1e-4f;
      if (!consider(depth, glm::cross(a.u[i], b.u[j]) / len, proj)) return best;
    }
  }
  return best;
}

// The ancestor chain of an object, as a number that changes when a parent changes.
std::uintptr_t chain_signature(const GameObject* o) {
  std::uintptr_t s = 0;
  for (; o; o = o->parent()) s = s * 31u + reinterpret_cast<std::uintptr_t>(o);
  return s;
}

float inverse_mass(const RigidBody* b) { return b->mass > 0.0f ? 1.0f / b->mass : 1.0f; }

}  // namespace

// --- components ---

void RigidBody::attached() {
  world_ = &engine().physics();
  world_->add(*this);
}

void RigidBody::detaching() {
  if (world_) world_->remove(*this);
  world_ = nullptr;
}

void BoxCollider::attached() {
  world_ = &engine().physics();
  world_->add(*this);
}

void BoxCollider::detaching() {
  if (world_) world_->remove(*this);
  world_ = nullptr;
}

void BoxCollider::set_enabled(bool e) {
  if (enabled_ == e) return;
  enabled_ = e;
  if (!world_) return;
  if (e)
    world_->collider_activated(*this);
  else
    world_->collider_deactivated(*this);
}

RigidBody* BoxCollider::attached_body() const {
  if (!world_) return nullptr;  // not on an object yet
  for (const GameObject* o = &object(); o; o = o->parent())
    if (RigidBody* b = o->get<RigidBody>()) return b;
  return nullptr;
}

// --- world state ---

struct PhysicsWorld::Impl {
  /// One registered collider and what the world caches about it.
  struct Slot {
    BoxCollider* collider = nullptr;  // null: free slot
    GameObject* object = nullptr;
    RigidBody* body = nullptr;        // cached attached body
    std::uint32_t gen = 0;            // mirrors collider->generation_; survives slot reuse
    std::uint64_t version = 0;        // object transform version the box was made from
    std::uint64_t body_epoch = 0;     // world body epoch the body was looked up at
    std::uintptr_t chain = 0;         // ancestor chain the body was looked up for
    std::uint64_t chain_tree = 0;     // object trees' version the chain was last compared at
    glm::vec3 center{0.0f}, size{0.0f};  // box inputs the box was made from
    bool active = false;   // enabled on an active object, this step
    bool trigger = false;
    bool dynamic = false;  // has a body: in the sweep list, else in the grid
    bool moving = false;   // has a non-kinematic body
    bool listed = false;   // in the grid or the sweep list
  };
  /// A slot's world boxes, kept apart from the slots so the per-step poll of every slot stays
  /// on few cache lines.
  struct Shape {
    Obb box;
    Aabb aabb;
  };
  /// A pair that overlaps (trigger) or touches (contact); a < b, generations as at its start.
  struct Pair {
    std::uint64_t key;
    std::uint32_t ga, gb;
    bool contact;
  };
  enum class EventKind : std::uint8_t { Enter, Exit, Collision };
  struct Event {
    EventKind kind;
    std::uint32_t a, b;
    std::uint32_t ga, gb;
  };

  std::vector<Slot> slots;
  std::vector<Shape> shapes;  // by slot
  std::vector<std::uint32_t> free_slots;
  std::size_t collider_count = 0;

  std::vector<RigidBody*> bodies;
  std::unordered_map<const GameObject*, RigidBody*> body_on;  // first body of each object
  std::uint64_t body_epoch = 1;

  StaticGrid grid;
  std::vector<StaticGrid::Answer> near_statics;  // by slot: its last grid query's answer
  SweepList sweep;

  // Slots a step looks at, in slot order: every active one, and any that may have become active
  // since the last step (added, enabled, its object activated). Every other slot is inactive and
  // stays so until one of those happens, so a step never visits the colliders of unplayed levels.
  std::vector<std::uint32_t> watched;
  std::vector<std::uint8_t> is_watched;  // by slot
  bool watched_sorted = true;

  // Per-step scratch, kept to avoid allocations.
  std::vector<std::uint32_t> active_dynamic;
  std::vector<std::pair<std::uint32_t, std::uint32_t>> candidates;
  std::vector<float> lowest;
  std::vector<Pair> pairs, current;
  std::vector<Event> exits, starts;

  static std::uint64_t key_of(std::uint32_t a, std::uint32_t b) { return (std::uint64_t(a) << 32) | b; }

  bool valid(std::uint32_t id, std::uint32_t gen) const {
    return id < slots.size() && slots[id].collider && slots[id].gen == gen;
  }

  RigidBody* find_body(const GameObject* o) const {
    for (; o; o = o->parent())
      if (auto it = body_on.find(o); it != body_on.end()) return it->second;
    return nullptr;
  }

  void wake(std::uint32_t id) {
    if (is_watched.size() < slots.size()) is_watched.resize(slots.size(), 0);
    if (is_watched[id]) return;
    is_watched[id] = 1;
    if (!watched.empty() && watched.back() > id) watched_sorted = false;
    watched.push_back(id);
  }

  // Refreshes the watched slots in slot order, as a walk over every slot would, and keeps the
  // active ones watched.
  void refresh_watched() {
    if (!watched_sorted) {
      std::sort(watched.begin(), watched.end());
      watched_sorted = true;
    }
    active_dynamic.clear();
    std::size_t kept = 0;
    for (const std::uint32_t id : watched) {
      refresh(id);
      if (!slots[id].active) {
        is_watched[id] = 0;
        continue;
      }
      watched[kept++] = id;
      if (slots[id].dynamic) active_dynamic.push_back(id);
    }
    watched.resize(kept);
  }

  void unlist(std::uint32_t id) {
    Slot& s = slots[id];
    if (!s.listed) return;
    if (s.dynamic)
      sweep.erase(id);
    else
      grid.erase(id);
    s.listed = false;
  }

  // Brings a slot's cached state up to date with its collider and object.
  void refresh(std::uint32_t id) {
    Slot& s = slots[id];
    BoxCollider* c = s.collider;
    s.active = c && c->enabled() && s.object->active_in_hierarchy();
    if (!s.active) return;
    s.trigger = c->trigger;
    const std::uint64_t version = s.object->transform_version();
    const bool moved = version != s.version;
    // A parent can only have changed if the trees have changed shape since the last comparison.
    bool rechained = false;
    if (moved && s.chain_tree != GameObject::tree_version()) {
      s.chain_tree = GameObject::tree_version();
      rechained = chain_signature(s.object) != s.chain;
    }
    if (s.body_epoch != body_epoch || rechained) {
      s.body = find_body(s.object);
      s.body_epoch = body_epoch;
      s.chain = chain_signature(s.object);
      s.chain_tree = GameObject::tree_version();
      if (s.listed && s.dynamic != (s.body != nullptr)) unlist(id);
      s.dynamic = s.body != nullptr;
      s.version = 0;  // re-list with a fresh box
    }
    if (s.version != version || s.center != c->center || s.size != c->size) {
      s.center = c->center;
      s.size = c->size;
      s.version = version;
      Shape& sh = shapes[id];
      sh.box = world_box(*s.object, s.center, s.size);
      sh.aabb = bounds(sh.box);
      if (!s.dynamic) grid.set(id, sh.aabb);
    }
    if (!s.listed) {
      if (s.dynamic)
        sweep.insert(id);
      else
        grid.set(id, shapes[id].aabb);
      s.listed = true;
    }
    s.moving = s.body && !s.body->kinematic;
  }

  // Moves a body's object and, within this step, the cached boxes of its colliders.
  void shift(RigidBody* b, const glm::vec3& d) {
    GameObject& o = b->object();
    o.set_position(o.position() + d);
    for (std::uint32_t id : active_dynamic) {
      if (slots[id].body != b) continue;
      Shape& sh = shapes[id];
      sh.box.c += d;
      sh.aabb.min += d;
      sh.aabb.max += d;
    }
  }

  void integrate(float dt) {
    for (RigidBody* b : bodies) {
      if (b->kinematic || !b->object().active_in_hierarchy()) continue;
      if (b->use_gravity) b->velocity.y -= kGravity * dt;
      b->velocity *= std::max(0.0f, 1.0f - b->drag * dt);
      GameObject& o = b->object();
      if (b->velocity != glm::vec3(0.0f)) o.set_position(o.position() + b->velocity * dt);
      if (!b->freeze_rotation) {
        const float w = glm::length(b->angular_velocity);
        if (w > 0.0f)
          o.set_rotation(glm::angleAxis(w * dt, b->angular_velocity / w) * o.rotation());
      }
    }
  }

  // The ground plane: a falling body's lowest point stops at ground_height.
  void keep_above_ground(float ground) {
    bool any = false;
    for (RigidBody* b : bodies) any = any || (b->use_gravity && !b->kinematic);
    if (!any) return;
    lowest.assign(bodies.size(), std::numeric_limits<float>::infinity());
    for (std::uint32_t id : active_dynamic) {
      const Slot& s = slots[id];
      if (!s.trigger) lowest[s.body->slot_] = std::min(lowest[s.body->slot_], shapes[id].aabb.min.y);
    }
    for (RigidBody* b : bodies) {
      if (!b->use_gravity || b->kinematic || !b->object().active_in_hierarchy()) continue;
      float low = lowest[b->slot_];
      if (std::isinf(low)) low = b->object().position().y;
      if (low >= ground) continue;
      shift(b, glm::vec3(0.0f, ground - low, 0.0f));
      b->velocity.y = std::max(0.0f, b->velocity.y);
    }
  }

  // A pair worth a narrow test: of two bodies or one body and a static, and able to do something.
  void consider(std::uint32_t a, std::uint32_t b) {
    const Slot& sa = slots[a];
    const Slot& sb = slots[b];
    if (sa.body == sb.body) return;  // one body (or, never here, no body at all)
    if (!sa.trigger && !sb.trigger && !sa.moving && !sb.moving) return;
    candidates.emplace_back(std::min(a, b), std::max(a, b));
  }

  void find_candidates() {
    candidates.clear();
    if (near_statics.size() < slots.size()) near_statics.resize(slots.size());
    for (std::uint32_t id : active_dynamic) {
      const Aabb& box = shapes[id].aabb;
      const Aabb near = grown(box, kContactMargin);
      grid.query(near, near_statics[id], [&](std::uint32_t other) {
        if (slots[other].active && overlaps(near, shapes[other].aabb)) consider(id, other);
      });
    }
    sweep.pairs([this](std::uint32_t id) -> const Aabb& { return shapes[id].aabb; },
                [this](std::uint32_t id) { return !slots[id].active; }, kContactMargin,
                [this](std::uint32_t a, std::uint32_t b) { consider(a, b); });
  }

  bool was_touching(std::uint64_t key, std::uint32_t ga, std::uint32_t gb) const {
    auto it = std::lower_bound(pairs.begin(), pairs.end(), key,
                               [](const Pair& p, std::uint64_t k) { return p.key < k; });
    return it != pairs.end() && it->key == key && it->contact && it->ga == ga && it->gb == gb;
  }

  // Pushes the moving side(s) of a contact apart along `n` (from b towards a) by `depth` and
  // removes the velocity that points into the contact.
  void separate(Slot& a, Slot& b, float depth, const glm::vec3& n) {
    const float wa = a.moving ? inverse_mass(a.body) : 0.0f;
    const float wb = b.moving ? inverse_mass(b.body) : 0.0f;
    const float total = wa + wb;
    if (total <= 0.0f) return;
    RigidBody* ba = a.body;
    RigidBody* bb = b.body;
    if (wa > 0.0f) {
      shift(ba, n * (depth * wa / total));
      const float into = glm::dot(ba->velocity, n);
      if (into < 0.0f) ba->velocity -= into * n;
    }
    if (wb > 0.0f) {
      shift(bb, -n * (depth * wb / total));
      const float into = glm::dot(bb->velocity, -n);
      if (into < 0.0f) bb->velocity += into * n;
    }
  }

  void narrow() {
    current.clear();
    for (auto [a, b] : candidates) {
      Slot& sa = slots[a];
      Slot& sb = slots[b];
      const std::uint64_t key = key_of(a, b);
      glm::vec3 n{0.0f};
      if (sa.trigger || sb.trigger) {
        if (box_overlap(shapes[a].box, shapes[b].box, 0.0f, n) > 0.0f) current.push_back({key, sa.gen, sb.gen, false});
        continue;
      }
      const float depth = box_overlap(shapes[a].box, shapes[b].box, -kContactMargin, n);
      if (depth > 0.0f) {
        separate(sa, sb, depth, n);
        current.push_back({key, sa.gen, sb.gen, true});
      } else if (depth > -kContactMargin && was_touching(key, sa.gen, sb.gen)) {
        current.push_back({key, sa.gen, sb.gen, true});
      }
    }
  }

  // Compares this step's pairs with the last step's and queues the events.
  void diff() {
    std::sort(current.begin(), current.end(), [](const Pair& x, const Pair& y) { return x.key < y.key; });
    exits.clear();
    starts.clear();
    auto ended = [this](const Pair& p) {
      const auto a = std::uint32_t(p.key >> 32), b = std::uint32_t(p.key);
      // A side that stopped taking part since has a new generation: it ends silently.
      if (!p.contact && valid(a, p.ga) && valid(b, p.gb)) exits.push_back({EventKind::Exit, a, b, p.ga, p.gb});
    };
    auto began = [this](const Pair& p) {
      const auto a = std::uint32_t(p.key >> 32), b = std::uint32_t(p.key);
      starts.push_back({p.contact ? EventKind::Collision : EventKind::Enter, a, b, p.ga, p.gb});
    };
    std::size_t i = 0, j = 0;
    while (i < pairs.size() || j < current.size()) {
      if (j == current.size() || (i < pairs.size() && pairs[i].key < current[j].key)) {
        ended(pairs[i++]);
      } else if (i == pairs.size() || current[j].key < pairs[i].key) {
        began(current[j++]);
      } else {
        const Pair& p = pairs[i++];
        const Pair& q = current[j++];
        if (p.ga != q.ga || p.gb != q.gb || p.contact != q.contact) {
          ended(p);
          began(q);
        }
      }
    }
    pairs.swap(current);
  }

  // --- dispatch ---

  template <class Call>
  static void deliver_to(GameObject* receiver, Call&& call) {
    // A handler may add components: walk by index over the ones there now.
    const std::size_t n = receiver->components().size();
    for (std::size_t i = 0; i < n && i < receiver->components().size(); ++i) {
      auto* b = dynamic_cast<Behaviour*>(receiver->components()[i].get());
      if (b && b->live()) call(*b);  // checked right before each call: handlers change things
    }
  }

  void dispatch(const Event& e) {
    if (!valid(e.a, e.ga) || !valid(e.b, e.gb)) return;  // a handler took a side out already
    // Captured before any handler runs; objects are not freed before the frame ends.
    BoxCollider* col[2] = {slots[e.a].collider, slots[e.b].collider};
    GameObject* obj[2] = {slots[e.a].object, slots[e.b].object};
    GameObject* body_obj[2] = {slots[e.a].body ? &slots[e.a].body->object() : nullptr,
                               slots[e.b].body ? &slots[e.b].body->object() : nullptr};
    // Order: the trigger side, or the moving side of a collision, hears first.
    int first = 0;
    if (e.kind == EventKind::Collision ? !slots[e.a].moving && slots[e.b].moving
                                       : !slots[e.a].trigger && slots[e.b].trigger)
      first = 1;
    for (int k = 0; k < 2; ++k) {
      const int self = k == 0 ? first : 1 - first;
      const int other = 1 - self;
      BoxCollider& other_col = *col[other];
      GameObject& other_obj = body_obj[other] ? *body_obj[other] : *obj[other];
      auto call = [&](Behaviour& b) {
        switch (e.kind) {
          case EventKind::Enter: b.on_trigger_enter(other_col); break;
          case EventKind::Exit: b.on_trigger_exit(other_col); break;
          case EventKind::Collision: b.on_collision(other_obj); break;
        }
      };
      deliver_to(obj[self], call);
      if (body_obj[self] && body_obj[self] != obj[self]) deliver_to(body_obj[self], call);
    }
  }
};

// --- world ---

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

// One fixed step. The order matters: bodies move first, then every collider's cached box is
// brought up to date, the ground and contacts push bodies out, the pair list is compared with
// the last step's, and only then do handlers run, so nothing they do can disturb the step.
// Exits are delivered before enters and collisions.
void PhysicsWorld::step(float dt) {
  Impl& w = *impl_;
  w.integrate(dt);
  w.refresh_watched();
  w.keep_above_ground(ground_height);
  w.find_candidates();
  w.narrow();
  w.diff();
  // Handlers may add colliders (slots may grow) and take colliders out (generations change);
  // the event lists themselves are only written by the next step.
  for (std::size_t i = 0; i < w.exits.size(); ++i) w.dispatch(w.exits[i]);
  for (std::size_t i = 0; i < w.starts.size(); ++i) w.dispatch(w.starts[i]);
}

void PhysicsWorld::add(RigidBody& b) {
  Impl& w = *impl_;
  b.slot_ = static_cast<std::uint32_t>(w.bodies.size());
  w.bodies.push_back(&b);
  w.body_on.try_emplace(&b.object(), &b);
  ++w.body_epoch;
}

void PhysicsWorld::remove(RigidBody& b) {
  Impl& w = *impl_;
  if (b.slot_ >= w.bodies.size() || w.bodies[b.slot_] != &b) return;
  w.bodies[b.slot_] = w.bodies.back();
  w.bodies[b.slot_]->slot_ = b.slot_;
  w.bodies.pop_back();
  if (auto it = w.body_on.find(&b.object()); it != w.body_on.end() && it->second == &b) {
    w.body_on.erase(it);
    for (RigidBody* other : w.bodies)  // another body on the same object takes over
      if (&other->object() == &b.object()) {
        w.body_on.emplace(&b.object(), other);
        break;
      }
  }
  for (auto& s : w.slots)  // no cached pointer may outlive the body
    if (s.body == &b) s.body = nullptr;
  ++w.body_epoch;
}

void PhysicsWorld::add(BoxCollider& c) {
  Impl& w = *impl_;
  std::uint32_t id;
  if (!w.free_slots.empty()) {
    id = w.free_slots.back();
    w.free_slots.pop_back();
  } else {
    id = static_cast<std::uint32_t>(w.slots.size());
    w.slots.emplace_back();
    w.shapes.emplace_back();
  }
  Impl::Slot& s = w.slots[id];
  const std::uint32_t gen = s.gen;  // a reused slot keeps counting, so old pairs stay stale
  s = Impl::Slot{};
  s.gen = gen;
  s.collider = &c;
  s.object = &c.object();
  c.slot_ = id;
  c.generation_ = gen;
  ++w.collider_count;
  w.wake(id);
}

void PhysicsWorld::remove(BoxCollider& c) {
  Impl& w = *impl_;
  if (c.slot_ >= w.slots.size() || w.slots[c.slot_].collider != &c) return;
  const std::uint32_t id = c.slot_;
  w.unlist(id);
  Impl::Slot& s = w.slots[id];
  const std::uint32_t gen = s.gen + 1;  // its pairs go silently
  s = Impl::Slot{};
  s.gen = gen;
  c.generation_ = gen;
  w.free_slots.push_back(id);
  --w.collider_count;
}

void PhysicsWorld::collider_deactivated(BoxCollider& c) {
  ++c.generation_;
  Impl& w = *impl_;
  if (c.slot_ < w.slots.size() && w.slots[c.slot_].collider == &c) w.slots[c.slot_].gen = c.generation_;
}

void PhysicsWorld::collider_activated(BoxCollider& c) {
  Impl& w = *impl_;
  if (c.slot_ < w.slots.size() && w.slots[c.slot_].collider == &c) w.wake(c.slot_);
}

std::size_t PhysicsWorld::collider_count() const { return impl_->collider_count; }
std::size_t PhysicsWorld::contact_count() const { return impl_->pairs.size(); }

}  // namespace cb
