#include "scenes/route_notices.h"

#include "scenes/level_layout.h"
#include "scenes/number_text.h"
#include "scenes/route_geometry.h"

#include <algorithm>
#include <cmath>

namespace cb::scenes {

namespace {
constexpr float kAnnounceSeconds = 9.0f;
constexpr float kAnnounceAtLeast = 120.0f;  // metres
}  // namespace

RoutePlan route_plan(const LevelLayout& level) {
  RoutePlan plan;
  plan.route = level.route;
  plan.length = level.length > 0.0f ? level.length : route_length(level.route);
  for (float at : level.toll_plazas) plan.marks.push_back({RouteMark::Kind::Toll, at});
  for (float at : level.fuel_stops) plan.marks.push_back({RouteMark::Kind::Fuel, at});
  float along = 0.0f;
  for (std::size_t i = 1; i + 1 < level.route.size(); ++i) {
    along += glm::length(level.route[i] - level.route[i - 1]);
    glm::vec3 a = level.route[i] - level.route[i - 1], b = level.route[i + 1] - level.route[i];
    a.y = b.y = 0.0f;
    if (glm::length(a) < 1e-3f || glm::length(b) < 1e-3f) continue;
    const float turn = heading_gap(heading_of(glm::normalize(a)), heading_of(glm::normalize(b)));
    if (std::abs(turn) < kSharpBendDegrees) continue;
    // The right of a heading is (z, -x): a turn to the right brings b onto a's right side.
    const bool right = glm::dot(b, right_of(glm::normalize(a))) > 0.0f;
    plan.marks.push_back({right ? RouteMark::Kind::BendRight : RouteMark::Kind::BendLeft, along});
  }
  std::sort(plan.marks.begin(), plan.marks.end(), [](const RouteMark& x, const RouteMark& y) { return x.at < y.at; });
  return plan;
}

float announce_distance(float kmh) { return std::max(kAnnounceAtLeast, kmh / 3.6f * kAnnounceSeconds); }

void announcement_into(const RouteMark& mark, float metres, std::string& out) {
  switch (mark.kind) {
    case RouteMark::Kind::BendLeft: out = "Sharp bend left"; return;
    case RouteMark::Kind::BendRight: out = "Sharp bend right"; return;
    case RouteMark::Kind::Toll: out = "Toll plaza in "; break;
    case RouteMark::Kind::Fuel: out = "Fuel stop in "; break;
  }
  append_number(out, std::max(10L, std::lround(metres / 10.0f) * 10L));
  out += " m";
}

IconKind announcement_icon(const RouteMark& mark) {
  switch (mark.kind) {
    case RouteMark::Kind::BendLeft: return IconKind::BendLeft;
    case RouteMark::Kind::BendRight: return IconKind::BendRight;
    case RouteMark::Kind::Fuel: return IconKind::FuelPump;
    case RouteMark::Kind::Toll: break;
  }
  return IconKind::Toll;
}

void distance_into(float metres, std::string& out) {
  const long m = std::max(0L, std::lround(metres));
  if (m < 1000) {
    append_number(out, std::max(m >= 5 ? 10L : 0L, (m + 5) / 10 * 10));
    out += " m";
    return;
  }
  const long tenths = (m + 50) / 100;
  append_number(out, tenths / 10);
  out += '.';
  append_number(out, tenths % 10);
  out += " km";
}

}  // namespace cb::scenes
