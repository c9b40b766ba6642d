/*
 * Converts between distances along a polyline and places on the ground. Lengths and directions go
 * through `flat`, so height differences never count as distance. `route_at` turns a distance into
 * a spot and `locate_on_route` goes the other way; `route_offset` and `route_slice` build on
 * `route_at`, and so share its clamping at both ends.
 */
#include "scenes/route_geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace cb::scenes {

namespace {
constexpr float kDegrees = 180.0f / 3.14159265358979f;

glm::vec3 flat(const glm::vec3& v) { return {v.x, 0.0f, v.z}; }
}  // namespace

glm::vec3 direction_of(float heading_deg) {
  const float h = heading_deg / kDegrees;
  return {std::sin(h), 0.0f, std::cos(h)};
}

float heading_of(const glm::vec3& direction) {
  // x comes before z because heading 0 points along +z. Pointing along -x gives -90, which becomes
  // 270.
  float h = std::atan2(direction.x, direction.z) * kDegrees;
  if (h < 0.0f) h += 360.0f;
  return h;
}

glm::quat heading_rotation(float heading_deg) {
  return glm::angleAxis(heading_deg / kDegrees, glm::vec3(0.0f, 1.0f, 0.0f));
}

float heading_gap(float a_deg, float b_deg) {
  // Takes the short way round: 350 and 10 differ by 340, which returns 20.
  float d = std::fmod(std::abs(a_deg - b_deg), 360.0f);
  return d > 180.0f ? 360.0f - d : d;
}

float route_length(const Polyline& route) {
  float total = 0.0f;
  for (std::size_t i = 1; i < route.size(); ++i) total += glm::length(flat(route[i] - route[i - 1]));
  return total;
}

RouteSpot route_at(const Polyline& route, float distance) {
  RouteSpot spot;
  if (route.empty()) return spot;
  spot.position = route.front();
  if (route.size() < 2) return spot;
  float left = std::max(0.0f, distance);
  for (std::size_t i = 0; i + 1 < route.size(); ++i) {
    const glm::vec3 d = flat(route[i + 1] - route[i]);
    const float len = glm::length(d);
    const bool last = i + 2 == route.size();
    // Repeated points have no direction and are passed over. The last segment is always accepted,
    // so a distance beyond the end stops at the end point; if that segment has no length, the
    // direction falls back to +z.
    if (len <= 0.0f && !last) continue;
    if (left <= len || last) {
      const float t = len > 0.0f ? std::min(left, len) : 0.0f;
      spot.direction = len > 0.0f ? d / len : glm::vec3(0.0f, 0.0f, 1.0f);
      spot.position = route[i] + spot.direction * t;
      spot.segment = i;
      spot.along_segment = t;
      spot.segment_length = len;
      return spot;
    }
    left -= len;
  }
  return spot;
}

RouteFix locate_on_route(const Polyline& route, const glm::vec3& point) {
  RouteFix best;
  best.off_route = std::numeric_limits<float>::infinity();
  float start = 0.0f;
  for (std::size_t i = 0; i + 1 < route.size(); ++i) {
    const glm::vec3 d = flat(route[i + 1] - route[i]);
    const float len = glm::length(d);
    if (len > 0.0f) {
      const glm::vec3 dir = d / len;
      const float t = std::clamp(glm::dot(flat(point - route[i]), dir), 0.0f, len);
      const glm::vec3 at = route[i] + dir * t;
      const float off = glm::length(flat(point - at));
      // Strictly less, so of two equally near segments the earlier one wins.
      if (off < best.off_route) {
        best.off_route = off;
        best.distance = start + t;
        best.spot = RouteSpot{at, dir, i, t, len};
      }
    }
    start += len;
  }
  if (route.size() == 1) best = RouteFix{0.0f, glm::length(flat(point - route[0])), RouteSpot{route[0]}};
  return best;
}

glm::vec3 route_offset(const Polyline& route, float distance, float lateral) {
  const RouteSpot spot = route_at(route, distance);
  return spot.position + right_of(spot.direction) * lateral;
}

Polyline route_slice(const Polyline& route, float from, float to) {
  Polyline out;
  if (route.size() < 2 || to < from) return out;
  out.push_back(route_at(route, from).position);
  float start = 0.0f;
  for (std::size_t i = 1; i + 1 < route.size(); ++i) {
    start += glm::length(flat(route[i] - route[i - 1]));
    // Corners lying exactly on `from` or `to` are left out because the ends are added separately.
    // With corners at 0, 10 and 30 m, a slice from 10 to 30 has two points, not three.
    if (start > from && start < to) out.push_back(route[i]);
  }
  out.push_back(route_at(route, to).position);
  return out;
}

}  // namespace cb::scenes
