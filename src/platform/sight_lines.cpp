/*
 * Answers sight queries in two stages: the grid names the props near a segment, then an exact test
 * in each prop's own axes finds where the segment enters it. refresh fills the props and the grid
 * together and must run before the queries, which follow raw pointers into the scene. Whether a
 * prop is active or opaque is checked per query, so such changes need no new index.
 */
#include "platform/sight_lines.h"

#include "platform/object.h"
#include "platform/path_follower.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/scene.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace cb {

namespace {
// Both lie outside the 0 to 1 range of a real entry, so clear_share drops them with one
// comparison.
constexpr float kMiss = 2.0f;
constexpr float kInside = -1.0f;
constexpr float kSeeThrough = 0.99f;  // alpha below this is drawn as transparent

physics_detail::Aabb segment_box(const glm::vec3& a, const glm::vec3& b, float radius) {
  return {glm::min(a, b) - radius, glm::max(a, b) + radius};
}

// Things that move on their own or with the camera never stand in its way for long.
bool moves(const GameObject& o) {
  if (o.get<RigidBody>() || o.get<Camera>()) return true;
  for (const auto& c : o.components())
    if (dynamic_cast<const PathFollower*>(c.get())) return true;
  return false;
}

// For halves 0.1, 3 and 0.2 the middle one is 0.2, giving 0.4 m across: a long pole counts as
// thin.
float second_longest(const glm::vec3& half) {
  const float a = half.x, b = half.y, c = half.z;
  return 2.0f * std::max(std::min(a, b), std::min(std::max(a, b), c));
}
}  // namespace

void SightLines::refresh(const Scene& scene, const GameObject* ignored) {
  const std::uint64_t tree = GameObject::tree_version();
  if (&scene == scene_ && ignored == ignored_ && tree == tree_version_) return;
  scene_ = &scene;
  ignored_ = ignored;
  tree_version_ = tree;
  // Grid ids are positions in props_, so the two are emptied together.
  props_.clear();
  grid_.clear();
  for (const auto& root : scene.roots()) index(*root, ignored);
}

void SightLines::index(const GameObject& o, const GameObject* ignored) {
  // Returning here leaves out the whole subtree, not just this object.
  if (&o == ignored || o.pending_destroy() || moves(o)) return;
  for (const auto& c : o.components()) {
    const auto* mesh = dynamic_cast<const MeshRenderer*>(c.get());
    if (!mesh || mesh->shape == Shape::Plane) continue;
    Prop p;
    p.object = &o;
    p.mesh = mesh;
    p.round = mesh->shape == Shape::Sphere;
    take_pose(p);
    if (second_longest(p.half) <= kThin) continue;
    const auto id = static_cast<std::uint32_t>(props_.size());
    props_.push_back(p);
    // Half extents of the upright box around the turned one: halves 2, 1, 1 turned 45 degrees
    // about y reach about 2.12 along x.
    const glm::vec3 reach =
        glm::abs(p.axis[0]) * p.half.x + glm::abs(p.axis[1]) * p.half.y + glm::abs(p.axis[2]) * p.half.z;
    grid_.set(id, {p.centre - reach, p.centre + reach});
  }
  for (const auto& child : o.children()) index(*child, ignored);
}

void SightLines::take_pose(Prop& p) {
  const glm::mat4 m = glm::scale(glm::translate(p.object->world_matrix(), p.mesh->offset), p.mesh->size);
  for (int i = 0; i < 3; ++i) {
    const glm::vec3 column(m[i]);
    const float length = glm::length(column);
    p.half[i] = 0.5f * length;
    // A side scaled to nothing gets a zero axis instead of a division by zero.
    p.axis[i] = length > 1e-6f ? column / length : glm::vec3(0.0f);
  }
  p.centre = glm::vec3(m[3]);
  p.pose = p.object->transform_version();
}

bool SightLines::current(Prop& p) const {
  if (!p.object->active_in_hierarchy() || !p.mesh->enabled()) return false;
  if (p.mesh->shared_material && p.mesh->shared_material->color.a < kSeeThrough) return false;
  // A prop that turned or slid (a door, a barrier arm) is measured where it is now; its grid
  // cells stay those it was indexed in, which is near enough for a part that moves in place.
  if (p.pose != p.object->transform_version()) take_pose(p);
  return true;
}

float SightLines::entry(const Prop& p, const glm::vec3& from, const glm::vec3& to, float radius) {
  const glm::vec3 rel = from - p.centre, way = to - from;
  glm::vec3 o, d;
  for (int i = 0; i < 3; ++i) {
    // Turning into the prop's axes keeps lengths along the segment, so the share found here holds
    // in world space too.
    o[i] = glm::dot(rel, p.axis[i]);
    d[i] = glm::dot(way, p.axis[i]);
  }
  const glm::vec3 half = p.half + radius;
  if (p.round) {  // the ellipsoid as a unit sphere
    o /= half;
    d /= half;
    const float c = glm::dot(o, o) - 1.0f;
    if (c <= 0.0f) return kInside;
    const float a = glm::dot(d, d), b = glm::dot(o, d);
    // Solves a*t^2 + 2*b*t + c = 0 for the nearer root. From -3 moving 4 along one axis: a 16, b
    // -12, c 8, disc 16, so t is 0.5. With b at 0 or above the segment never gets nearer.
    const float disc = b * b - a * c;
    if (a < 1e-12f || disc < 0.0f || b >= 0.0f) return kMiss;
    return (-b - std::sqrt(disc)) / a;
  }
  float t0 = -1e30f, t1 = 1e30f;
  for (int i = 0; i < 3; ++i) {
    // Parallel to this pair of faces, so the start alone decides. A segment of no length takes
    // this path on all three axes, which is how blocked tests a point.
    if (std::abs(d[i]) < 1e-9f) {
      if (std::abs(o[i]) > half[i]) return kMiss;
      continue;
    }
    float a = (-half[i] - o[i]) / d[i], b = (half[i] - o[i]) / d[i];
    if (a > b) std::swap(a, b);
    // Keeps the latest entry and the earliest exit over the three axes; once they cross, the
    // segment passes beside the box.
    t0 = std::max(t0, a);
    t1 = std::min(t1, b);
    if (t0 > t1) return kMiss;
  }
  // The box lies wholly behind the start.
  if (t1 < 0.0f) return kMiss;
  return t0 < 0.0f ? kInside : t0;
}

float SightLines::clear_share(const glm::vec3& from, const glm::vec3& to, float radius) {
  float share = 1.0f;
  grid_.query(segment_box(from, to, radius), kept_, [&](std::uint32_t id) {
    Prop& p = props_[id];
    if (!current(p)) return;
    const float t = entry(p, from, to, radius);
    // A prop beyond the end gives a share above 1 and so leaves the result alone.
    if (t >= 0.0f && t < share) share = t;
  });
  return share;
}

bool SightLines::blocked(const glm::vec3& point, float radius) {
  bool hit = false;
  grid_.query(segment_box(point, point, radius), kept_, [&](std::uint32_t id) {
    Prop& p = props_[id];
    if (!hit && current(p)) hit = entry(p, point, point, radius) == kInside;
  });
  return hit;
}

}  // namespace cb
