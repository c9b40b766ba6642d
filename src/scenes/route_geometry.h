#pragma once
// Measuring along a route: a polyline of world points on flat ground. Headings are degrees about
// the vertical axis, 0 along +z and 90 along +x, the way the engine faces walkers and vehicles.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstddef>
#include <vector>

namespace cb::scenes {

using Polyline = std::vector<glm::vec3>;

/// Unit direction on the ground for a heading in degrees.
glm::vec3 direction_of(float heading_deg);
/// Heading in degrees (0..360) of a direction on the ground.
float heading_of(const glm::vec3& direction);
/// The right-hand side of a ground direction.
inline glm::vec3 right_of(const glm::vec3& d) { return {d.z, 0.0f, -d.x}; }
/// Rotation about the vertical axis by a heading.
glm::quat heading_rotation(float heading_deg);
/// Smallest difference of two headings, 0..180.
float heading_gap(float a_deg, float b_deg);

/// Total length in metres.
float route_length(const Polyline& route);

/// A place on the route.
struct RouteSpot {
  glm::vec3 position{0.0f};
  glm::vec3 direction{0.0f, 0.0f, 1.0f};  ///< of the segment it lies on
  std::size_t segment = 0;
  float along_segment = 0.0f;   ///< metres from the segment's start
  float segment_length = 0.0f;
};

/// The spot `distance` metres from the start (clamped to the route).
RouteSpot route_at(const Polyline& route, float distance);

/// Where a point lies relative to the route.
struct RouteFix {
  float distance = 0.0f;  ///< along the route to the nearest spot
  float off_route = 0.0f; ///< metres between the point and that spot
  RouteSpot spot;
};
RouteFix locate_on_route(const Polyline& route, const glm::vec3& point);

/// The point `lateral` metres to the right (negative: left) of the route, `distance` along it.
glm::vec3 route_offset(const Polyline& route, float distance, float lateral);

/// The route between two distances, both ends included.
Polyline route_slice(const Polyline& route, float from, float to);

}  // namespace cb::scenes
