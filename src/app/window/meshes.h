#pragma once
// Geometry of the primitive shapes, made in code: unit shapes inside the box [-0.5, 0.5]³ with
// outward counter-clockwise triangles, and how a MeshRenderer's shape, offset and size become
// placed unit parts (a capsule is a cylinder with two end spheres; a cylinder lies along the axis
// its size marks out).

#include "platform/render.h"

#include <glm/glm.hpp>

#include <array>
#include <cstdint>
#include <vector>

namespace cb::app {

/// The shapes the GPU holds; capsules are built from these.
enum class UnitShape { Box, Cylinder, Sphere, Plane };
inline constexpr int kUnitShapeCount = 4;

struct MeshData {
  std::vector<glm::vec3> positions;
  std::vector<glm::vec3> normals;      ///< one per position: the face's for flat faces
  std::vector<std::uint16_t> indices;  ///< triangles
};

/// The unit mesh of `shape`: low-poly, flat-shaded by the renderer.
MeshData make_unit_mesh(UnitShape shape);

/// One unit shape placed in the object's frame.
struct ShapePart {
  UnitShape shape = UnitShape::Box;
  glm::mat4 local{1.0f};   ///< from the unit shape to the object's frame
  glm::vec3 size{1.0f};    ///< metres the unit shape is stretched to (texture tiling)
};

/// Up to three parts, without a heap allocation: the renderer asks for them for every mesh of
/// every frame.
struct ShapeParts {
  std::array<ShapePart, 3> parts{};
  std::size_t count = 0;
  const ShapePart* begin() const { return parts.data(); }
  const ShapePart* end() const { return parts.data() + count; }
  std::size_t size() const { return count; }
  const ShapePart& operator[](std::size_t i) const { return parts[i]; }
};

/// The parts that draw `shape` at `offset` with `size` (one, or three for a capsule).
ShapeParts shape_parts(Shape shape, const glm::vec3& offset, const glm::vec3& size);

/// The axis (0 x, 1 y, 2 z) a cylinder or capsule of `size` runs along: the odd one out of the
/// three extents (a wheel {0.3, 0.9, 0.9} runs along x), else the longest, else y.
int long_axis(Shape shape, const glm::vec3& size);

}  // namespace cb::app
