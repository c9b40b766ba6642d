/*
 * Builds the vertex and index lists of the unit shapes and works out how a mesh's shape, offset
 * and size stretch, turn and place them. make_unit_mesh gives the geometry; shape_parts gives only
 * matrices and sizes, so one set of unit meshes serves any size. The cylinder is modelled along y,
 * and long_axis with axis_turn lays it along x or z. Corner order decides both a quad's normal and
 * which way its triangles face, so the builders must keep it.
 */
#include "app/window/meshes.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace cb::app {

namespace {

constexpr int kRoundSegments = 10;  // around a cylinder or sphere: low-poly, still round enough
constexpr int kSphereRings = 6;

// A flat face: its four corners carry the face's normal.
void quad(MeshData& m, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d) {
  const auto base = static_cast<std::uint16_t>(m.positions.size());
  m.positions.insert(m.positions.end(), {a, b, c, d});
  // The normal follows from the corner order: a, b, c must run counter-clockwise seen from
  // outside, and must not lie on one line, as a zero cross product has no direction to normalise.
  const glm::vec3 n = glm::normalize(glm::cross(b - a, c - a));
  m.normals.insert(m.normals.end(), {n, n, n, n});
  m.indices.insert(m.indices.end(), {base, static_cast<std::uint16_t>(base + 1), static_cast<std::uint16_t>(base + 2),
                                     base, static_cast<std::uint16_t>(base + 2), static_cast<std::uint16_t>(base + 3)});
}

// Each corner is stored three times, once per face it touches, because the faces need different
// normals: 24 positions in all.
MeshData box() {
  MeshData m;
  const float h = 0.5f;
  quad(m, {h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h});        // +x
  quad(m, {-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-h, -h, -h});    // -x
  quad(m, {-h, h, -h}, {-h, h, h}, {h, h, h}, {h, h, -h});        // +y
  quad(m, {-h, -h, h}, {-h, -h, -h}, {h, -h, -h}, {h, -h, h});    // -y
  quad(m, {h, -h, h}, {h, h, h}, {-h, h, h}, {-h, -h, h});        // +z
  quad(m, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {h, -h, -h});    // -z
  return m;
}

MeshData plane() {
  MeshData m;
  quad(m, {-0.5f, 0.0f, -0.5f}, {-0.5f, 0.0f, 0.5f}, {0.5f, 0.0f, 0.5f}, {0.5f, 0.0f, -0.5f});
  return m;
}

glm::vec3 ring(int i, float y, float r) {
  const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / kRoundSegments;
  return {r * std::cos(a), y, r * std::sin(a)};
}

MeshData cylinder() {
  MeshData m;
  for (int i = 0; i < kRoundSegments; ++i) {
    const glm::vec3 a = ring(i, -0.5f, 0.5f), b = ring(i + 1, -0.5f, 0.5f);
    const glm::vec3 c = ring(i + 1, 0.5f, 0.5f), d = ring(i, 0.5f, 0.5f);
    quad(m, a, d, c, b);
  }
  for (float y : {-0.5f, 0.5f}) {
    // The caps have positions of their own, as their normals point along y: a centre and eleven
    // rim points, the last on top of the first.
    const auto centre = static_cast<std::uint16_t>(m.positions.size());
    m.positions.push_back({0.0f, y, 0.0f});
    for (int i = 0; i <= kRoundSegments; ++i) m.positions.push_back(ring(i, y, 0.5f));
    m.normals.insert(m.normals.end(), kRoundSegments + 2, glm::vec3(0.0f, y > 0.0f ? 1.0f : -1.0f, 0.0f));
    for (int i = 0; i < kRoundSegments; ++i) {
      const auto p = static_cast<std::uint16_t>(centre + 1 + i), q = static_cast<std::uint16_t>(centre + 2 + i);
      // The rim runs from +x towards +z, which is clockwise seen from above, so the top cap swaps
      // p and q to face up.
      if (y > 0.0f)
        m.indices.insert(m.indices.end(), {centre, q, p});
      else
        m.indices.insert(m.indices.end(), {centre, p, q});
    }
  }
  return m;
}

MeshData sphere() {
  MeshData m;
  for (int r = 0; r <= kSphereRings; ++r) {
    const float phi = std::numbers::pi_v<float> * static_cast<float>(r) / kSphereRings;
    for (int i = 0; i <= kRoundSegments; ++i) {
      const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / kRoundSegments;
      const glm::vec3 n{std::sin(phi) * std::cos(a), std::cos(phi), std::sin(phi) * std::sin(a)};
      m.positions.push_back(0.5f * n);
      m.normals.push_back(n);  // smooth: a round head or lamp reads softer than facets
    }
  }
  const int row = kRoundSegments + 1;
  for (int r = 0; r < kSphereRings; ++r)
    for (int i = 0; i < kRoundSegments; ++i) {
      const auto a = static_cast<std::uint16_t>(r * row + i), b = static_cast<std::uint16_t>(r * row + i + 1);
      const auto c = static_cast<std::uint16_t>((r + 1) * row + i + 1), d = static_cast<std::uint16_t>((r + 1) * row + i);
      // In a pole row the points coincide, so one triangle of each quad there would have no area;
      // it is left out, which gives 100 triangles instead of 120.
      if (r != 0) m.indices.insert(m.indices.end(), {a, b, d});
      if (r != kSphereRings - 1) m.indices.insert(m.indices.end(), {b, c, d});
    }
  return m;
}

// Turns the unit shape's y axis onto `axis`.
glm::mat4 axis_turn(int axis) {
  if (axis == 0) return glm::rotate(glm::mat4(1.0f), -std::numbers::pi_v<float> / 2.0f, {0.0f, 0.0f, 1.0f});
  if (axis == 2) return glm::rotate(glm::mat4(1.0f), std::numbers::pi_v<float> / 2.0f, {1.0f, 0.0f, 0.0f});
  return glm::mat4(1.0f);
}

bool near(float a, float b) { return std::abs(a - b) <= 1e-3f * std::max({1.0f, std::abs(a), std::abs(b)}); }

}  // namespace

MeshData make_unit_mesh(UnitShape shape) {
  switch (shape) {
    case UnitShape::Box: return box();
    case UnitShape::Cylinder: return cylinder();
    case UnitShape::Sphere: return sphere();
    case UnitShape::Plane: return plane();
  }
  return box();
}

int long_axis(Shape shape, const glm::vec3& s) {
  // For a cylinder the two equal extents are its diameter and the third its axis, even if shorter.
  // If x matches z, or all three are equal, it is y; if none match, the longest decides.
  if (shape == Shape::Cylinder) {
    if (near(s.y, s.z) && !near(s.x, s.y)) return 0;
    if (near(s.x, s.y) && !near(s.x, s.z)) return 2;
    if (near(s.x, s.z)) return 1;
  }
  if (s.x > s.y && s.x > s.z) return 0;
  if (s.z > s.y && s.z > s.x) return 2;
  return 1;
}

ShapeParts shape_parts(Shape shape, const glm::vec3& offset, const glm::vec3& size) {
  const glm::mat4 at = glm::translate(glm::mat4(1.0f), offset);
  ShapeParts parts;
  auto add = [&parts](UnitShape s, const glm::mat4& local, const glm::vec3& sz) {
    parts.parts[parts.count++] = ShapePart{s, local, sz};
  };
  switch (shape) {
    case Shape::Box: add(UnitShape::Box, glm::scale(at, size), size); return parts;
    case Shape::Sphere: add(UnitShape::Sphere, glm::scale(at, size), size); return parts;
    case Shape::Plane: add(UnitShape::Plane, glm::scale(at, size), size); return parts;
    case Shape::Cylinder:
    case Shape::Capsule: {
      const int axis = long_axis(shape, size);
      // Extents in the turned frame: y along the axis, x and z across it.
      const int a1 = axis == 0 ? 1 : 0, a2 = axis == 2 ? 1 : 2;
      // The wheel {0.3, 0.9, 0.9} has axis 0, so across is {0.9, 0.3, 0.9}: length 0.3 on y,
      // diameter 0.9 on x and z.
      const glm::vec3 across{size[a1], size[axis], size[a2]};
      const glm::mat4 turned = at * axis_turn(axis);
      if (shape == Shape::Cylinder) {
        add(UnitShape::Cylinder, glm::scale(turned, across), size);
        return parts;
      }
      const float cap = std::min(std::min(across.x, across.z), across.y);  // end-sphere diameter
      // For {0.5, 1.8, 0.5}, cap is 0.5 and body 1.3; the spheres sit at +-0.65 and reach +-0.9,
      // the full length. With equal extents body is 0, so the cylinder is dropped and both spheres
      // lie on one spot.
      const float body = std::max(across.y - cap, 0.0f);
      if (body > 0.0f) add(UnitShape::Cylinder, glm::scale(turned, {across.x, body, across.z}), size);
      for (float end : {-1.0f, 1.0f}) {
        const glm::mat4 m = glm::translate(turned, {0.0f, end * body / 2.0f, 0.0f});
        add(UnitShape::Sphere, glm::scale(m, {across.x, cap, across.z}), size);
      }
      return parts;
    }
  }
  return parts;
}

}  // namespace cb::app
