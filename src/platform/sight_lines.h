#pragma once
// What stands between two points of a scene: the opaque meshes of its still props (walls, roofs,
// buildings, tree crowns, sign boards), for a camera that must keep its target in sight and never
// sit inside one. Many props (trees, signs, canopies) have no collider, so the drawn shapes are
// what counts. Boxes, cylinders and capsules count as their boxes, spheres as their ellipsoids;
// planes (the ground, water), see-through materials, thin parts (poles, rails, kerbs) and
// anything that moves with a rigid body, a path follower or a camera are left out.
//
// The props sit in a grid over x and z (the physics broad phase's); a cast visits only the cells
// its segment crosses. The index is rebuilt when an object tree changes shape, reusing its
// storage, so a scene that only moves does not allocate.

#include "platform/broad_phase.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace cb {

class GameObject;
class MeshRenderer;
class Scene;

class SightLines {
 public:
  /// A part this much across (its second-longest side, m) or less hides nothing worth a camera
  /// move: a lamp post, a rail, a kerb, a trunk.
  static constexpr float kThin = 0.5f;

  /// Indexes `scene` afresh when it or any object tree changed since the last call; `ignored`
  /// (the target, with its children) never counts.
  void refresh(const Scene& scene, const GameObject* ignored);

  /// Share (0 to 1) of the way from `from` to `to` a sphere of `radius` travels before it touches
  /// an opaque prop; 1 when the way is clear. Props the sphere already touches at `from` are
  /// passed through (the target's own shelter, say).
  float clear_share(const glm::vec3& from, const glm::vec3& to, float radius);

  /// True when a sphere of `radius` at `point` touches an opaque prop.
  bool blocked(const glm::vec3& point, float radius);

  /// Props indexed.
  std::size_t size() const { return props_.size(); }

 private:
  // One drawn shape as an oriented box (or the ellipsoid inside it) in world space.
  struct Prop {
    const GameObject* object = nullptr;
    const MeshRenderer* mesh = nullptr;
    std::uint64_t pose = 0;  // the object's transform version the box was taken at
    bool round = false;
    glm::vec3 centre{0.0f};
    glm::vec3 axis[3]{};
    glm::vec3 half{0.0f};
  };

  void index(const GameObject& o, const GameObject* ignored);
  static void take_pose(Prop& p);
  // The prop as it stands now, or false when it hides nothing at the moment (inactive, see-through).
  bool current(Prop& p) const;
  // Entry share of the segment into the prop grown by `radius`: <0 when it starts inside, >1 when
  // it misses.
  static float entry(const Prop& p, const glm::vec3& from, const glm::vec3& to, float radius);

  std::vector<Prop> props_;
  physics_detail::StaticGrid grid_;
  physics_detail::StaticGrid::Answer kept_;
  const Scene* scene_ = nullptr;
  const GameObject* ignored_ = nullptr;
  std::uint64_t tree_version_ = 0;
};

}  // namespace cb
