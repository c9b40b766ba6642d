#pragma once
// What lies ahead on a level's route, announced to the driver before the bus gets there: toll
// plazas, fuel stops and sharp bends, each at its distance along the route. The announcement
// starts far enough ahead to react at the speed the road allows.

#include "platform/ui.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace cb::scenes {

struct LevelLayout;

struct RouteMark {
  enum class Kind { Toll, Fuel, BendLeft, BendRight };
  Kind kind = Kind::Toll;
  float at = 0.0f;  ///< metres along the route
};

/// A level's route and what is announced on it, in order along the route.
struct RoutePlan {
  std::vector<glm::vec3> route;
  float length = 0.0f;
  std::vector<RouteMark> marks;
};

/// A corner of the route that turns by at least this many degrees is a sharp bend.
inline constexpr float kSharpBendDegrees = 50.0f;

RoutePlan route_plan(const LevelLayout& level);

/// How far ahead, in metres, a mark is announced at a road speed of `kmh`: 9 s of driving, and
/// never less than 120 m.
float announce_distance(float kmh);

/// The announcement of `mark` with `metres` still to go ("Toll plaza in 300 m", "Sharp bend
/// left"), written into `out`.
void announcement_into(const RouteMark& mark, float metres, std::string& out);
IconKind announcement_icon(const RouteMark& mark);

/// The distance left to the finish as the objective line shows it: "820 m" under a kilometre
/// (in tens of metres), "1.2 km" from there.
void distance_into(float metres, std::string& out);

}  // namespace cb::scenes
