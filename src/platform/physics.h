#pragma once
// Physics-lite: rigid bodies, oriented box colliders, trigger and collision events.
//
// Rules the game relies on:
// - A collider belongs to the rigid body on its object or on its nearest ancestor (compound body);
//   colliders of one body never interact with each other.
// - Trigger events pair a trigger collider with any other enabled collider of an active object
//   when at least one side has a body (kinematic counts). Enter when the overlap begins, exit when
//   it ends. Disabling a collider or deactivating its object ends its overlaps silently (no exit);
//   enabling it again while overlapping gives a fresh enter.
// - A non-kinematic body touching a non-trigger collider reports one collision at first contact
//   (to both sides) and is pushed out along the shallowest axis.
// - Events are collected during the step and dispatched after it, so handlers may deactivate or
//   destroy objects freely.
// Events reach every live behaviour on the collider's object, and on the body's object when the
// collider sits on a child of it.

#include "platform/component.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace cb {

class PhysicsWorld;

class RigidBody final : public Component {
 public:
  float drag = 0.0f;           ///< per-second velocity damping: v *= max(0, 1 - drag*dt)
  bool kinematic = false;      ///< not moved by physics (moved by code or a path follower)
  bool use_gravity = false;
  bool freeze_rotation = true;
  float mass = 1.0f;
  glm::vec3 velocity{0.0f};
  glm::vec3 angular_velocity{0.0f};  ///< radians per second, world axes; ignored when frozen

 protected:
  void attached() override;
  void detaching() override;

 private:
  friend class PhysicsWorld;
  PhysicsWorld* world_ = nullptr;  // set while registered
  std::uint32_t slot_ = 0;         // index in the world's body list
};

class BoxCollider final : public Component {
 public:
  bool trigger = false;
  glm::vec3 center{0.0f};  ///< local to the object
  glm::vec3 size{1.0f};    ///< local to the object, scaled by the object's scale

  void set_enabled(bool e) override;
  /// The body this collider belongs to (own object or nearest ancestor), or nullptr.
  RigidBody* attached_body() const;
  /// Bumped whenever the collider stops taking part (disabled, object deactivated or destroyed).
  std::uint32_t generation() const { return generation_; }

 protected:
  void attached() override;
  void detaching() override;

 private:
  friend class PhysicsWorld;
  PhysicsWorld* world_ = nullptr;  // set while registered
  std::uint32_t generation_ = 0;
  std::uint32_t slot_ = 0;         // index in the world's collider table
};

/// The first solid (non-trigger) box collider on `object` itself, or nullptr.
const BoxCollider* solid_box(const GameObject& object);

class PhysicsWorld {
 public:
  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  /// One fixed step: integrate bodies, find overlaps, then dispatch events.
  void step(float dt);
  /// The ground plane height under bodies with gravity (a flat world).
  float ground_height = 0.0f;

  void add(RigidBody& b);
  void remove(RigidBody& b);
  void add(BoxCollider& c);
  void remove(BoxCollider& c);
  /// Called by the object tree when an object with colliders leaves the hierarchy.
  void collider_deactivated(BoxCollider& c);
  /// Called when a collider may have started taking part (enabled, or its object activated):
  /// a step looks only at colliders that are active or have been woken so.
  void collider_activated(BoxCollider& c);

  std::size_t collider_count() const;
  std::size_t contact_count() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace cb
