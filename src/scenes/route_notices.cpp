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
constexpr float kStraightDegrees = 1.0f;     // a smaller turn at a point is no turn
constexpr float kBendGap = 30.0f;            // metres between two points of one bend
}  // namespace

RoutePlan route_plan(const LevelLayout& level) {
  RoutePlan plan;
  plan.route = level.route;
  plan.length = level.length > 0.0f ? level.length : route_length(level.route);
  for (float at : level.toll_plazas) plan.marks.push_back({RouteMark::Kind::Toll, at});
  for (float at : level.fuel_stops) plan.marks.push_back({RouteMark::Kind::Fuel, at});
  // A bend is a run of route points turning the same way, each close to the last (a corner is
  // written as a curve of several points); it is sharp when the run turns far enough in all.
  const std::vector<glm::vec3>& r = level.route;
  float along = 0.0f, bend_at = 0.0f, bend_turn = 0.0f, since_turn = 0.0f;
  auto close_bend = [&] {
    if (std::abs(bend_turn) >= kSharpBendDegrees)
      plan.marks.push_back({bend_turn > 0.0f ? RouteMark::Kind::BendRight : RouteMark::Kind::BendLeft, bend_at});
    bend_turn = 0.0f;
  };
  for (std::size_t i = 1; i + 1 < r.size(); ++i) {
    const float step = glm::length(glm::vec2(r[i].x - r[i - 1].x, r[i].z - r[i - 1].z));
    along += step;
    since_turn += step;
    const glm::vec2 a{r[i].x - r[i - 1].x, r[i].z - r[i - 1].z}, b{r[i + 1].x - r[i].x, r[i + 1].z - r[i].z};
    if (glm::length(a) < 1e-3f || glm::length(b) < 1e-3f) continue;
    // Headings grow clockwise seen from above (x right of z): a turn to the right is positive.
    const float turn = glm::degrees(std::atan2(a.y * b.x - a.x * b.y, glm::dot(a, b)));
    if (std::abs(turn) < kStraightDegrees) continue;
    const bool same_bend = bend_turn != 0.0f && (turn > 0.0f) == (bend_turn > 0.0f) && since_turn <= kBendGap;
    if (!same_bend) {
      close_bend();
      bend_at = along;
    }
    bend_turn += turn;
    since_turn = 0.0f;
  }
  close_bend();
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
