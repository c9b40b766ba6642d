/*
 * Checks the unit meshes and how shapes are built from them. The first two tests go over every
 * unit shape's triangles, testing size, winding and normals. The last two check which axis a
 * cylinder or capsule runs along and where its parts end once placed.
 */
#include "app/window/meshes.h"

#include <gtest/gtest.h>

namespace cb::app {
namespace {

TEST(Meshes, UnitShapesFitTheUnitBoxAndFaceOutwards) {
  for (int s = 0; s < kUnitShapeCount; ++s) {
    const MeshData m = make_unit_mesh(static_cast<UnitShape>(s));
    ASSERT_FALSE(m.indices.empty());
    ASSERT_EQ(m.indices.size() % 3, 0u);
    for (const glm::vec3& p : m.positions)
      for (int k = 0; k < 3; ++k) EXPECT_LE(std::abs(p[k]), 0.5f + 1e-5f);
    for (std::size_t i = 0; i < m.indices.size(); i += 3) {
      const glm::vec3 a = m.positions[m.indices[i]], b = m.positions[m.indices[i + 1]], c = m.positions[m.indices[i + 2]];
      // The winding gives the normal's direction. The shapes surround the origin, so an outward
      // normal points the same way as the triangle's centre; the flat plane has no inside and must
      // face up instead.
      const glm::vec3 n = glm::cross(b - a, c - a);
      const glm::vec3 centre = (a + b + c) / 3.0f;
      if (static_cast<UnitShape>(s) == UnitShape::Plane) EXPECT_GT(n.y, 0.0f);
      else EXPECT_GT(glm::dot(n, centre), 0.0f) << "shape " << s << " triangle " << i / 3;
    }
  }
}

TEST(Meshes, EveryCornerCarriesAUnitNormalOnTheOutsideOfItsTriangles) {
  for (int s = 0; s < kUnitShapeCount; ++s) {
    const MeshData m = make_unit_mesh(static_cast<UnitShape>(s));
    ASSERT_EQ(m.normals.size(), m.positions.size()) << "shape " << s;
    for (const glm::vec3& n : m.normals) EXPECT_NEAR(glm::length(n), 1.0f, 1e-4f);
    for (std::size_t i = 0; i < m.indices.size(); i += 3) {
      const glm::vec3 a = m.positions[m.indices[i]], b = m.positions[m.indices[i + 1]], c = m.positions[m.indices[i + 2]];
      const glm::vec3 face = glm::cross(b - a, c - a);
      // Only the side is tested, not equality, since a corner normal on a rounded surface may lean
      // away from its triangle's own normal.
      for (std::size_t k = 0; k < 3; ++k)
        EXPECT_GT(glm::dot(m.normals[m.indices[i + k]], face), 0.0f) << "shape " << s << " triangle " << i / 3;
    }
  }
}

TEST(Meshes, ACylinderRunsAlongTheOddExtent) {
  // Two extents match and the third gives the axis, whether it is the smaller one (0.3 here, so x)
  // or the larger (3.0 below, so z).
  EXPECT_EQ(long_axis(Shape::Cylinder, {0.3f, 0.9f, 0.9f}), 0);  // a wheel
  EXPECT_EQ(long_axis(Shape::Cylinder, {14.0f, 0.2f, 14.0f}), 1);  // a turntable
  EXPECT_EQ(long_axis(Shape::Cylinder, {1.0f, 1.0f, 3.0f}), 2);
  // All three extents differ here; the axis is the longest, 1.2 along y.
  EXPECT_EQ(long_axis(Shape::Capsule, {0.45f, 1.2f, 0.3f}), 1);
}

TEST(Meshes, PartsCoverTheRendererBox) {
  const auto wheel = shape_parts(Shape::Cylinder, {1, 2, 3}, {0.3f, 0.9f, 0.9f});
  ASSERT_EQ(wheel.size(), 1u);
  // The unit cylinder's axis (y) ends at x = ±0.15 around the offset.
  const glm::vec4 end = wheel[0].local * glm::vec4(0.0f, 0.5f, 0.0f, 1.0f);
  // Half of 0.3 is 0.15, so the end lies at x = 0.85 or 1.15; abs accepts either direction along
  // the axis.
  EXPECT_NEAR(std::abs(end.x - 1.0f), 0.15f, 1e-5f);
  EXPECT_NEAR(end.y, 2.0f, 1e-5f);
  const auto capsule = shape_parts(Shape::Capsule, {0, 0, 0}, {0.4f, 1.6f, 0.4f});
  ASSERT_EQ(capsule.size(), 3u);
  const glm::vec4 top = capsule[2].local * glm::vec4(0.0f, 0.5f, 0.0f, 1.0f);
  // The capsule is 1.6 high and centred on the origin, so its last part must reach y = 0.8.
  EXPECT_NEAR(top.y, 0.8f, 1e-5f);
}

}  // namespace
}  // namespace cb::app
