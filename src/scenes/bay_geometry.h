#pragma once
// The stop bay, in its own frame: x to the kerb side (right), z the way the bus faces, origin at
// the bay's centre on the lane.
//
// The stop controller sees "the bus is in the bay" when it has touched both volumes p1 and p2
// (trigger volumes report when an overlap begins, not when the bus is wholly inside). So p1 sits
// across the front of the bay and p2 across its rear half: a bus touches both at once only when
// its nose has reached p1 while its tail still covers p2. Every bus from 8 m to 13 m first
// touches both with its nose at the front line and its tail inside the bay; it then coasts about a
// metre on the parking drag. Drivers aim the nose at the stop line in the middle of p1.

#include "scenes/level_layout.h"

#include <glm/glm.hpp>

namespace cb::scenes {

inline constexpr float kBayLength = 16.0f;   ///< painted bay: the longest bus (13 m) and room
inline constexpr float kBayWidth = 3.5f;     ///< one lane
inline constexpr float kZoneWidth = 4.5f;    ///< across the lane, forgiving of a bus off centre
inline constexpr float kZoneHeight = 4.0f;
inline constexpr float kFrontZoneZ = 6.0f;   ///< centre of p1
inline constexpr float kRearZoneZ = -3.0f;   ///< centre of p2
inline constexpr float kZoneLength = 2.0f;   ///< of p1 and of p2, along the bay
/// Where a parked bus's nose stands: the middle of p1.
inline constexpr float kStopLineZ = kFrontZoneZ;

/// World position of a point given in the bay's frame.
glm::vec3 bay_to_world(const StopLayout& stop, const glm::vec3& local);

/// Where a bus of `bus_length` stands parked in the bay: its centre, nose on the stop line.
StartPose parked_pose(const StopLayout& stop, float bus_length);

}  // namespace cb::scenes
