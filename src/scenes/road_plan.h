#pragma once
// Across the road, measured from the centre of the bus's lane (the route), positive to the right:
// the bus's lane, the oncoming lane, then a pavement on each side and the building line.

namespace cb::scenes {

inline constexpr float kLaneWidth = 3.5f;
inline constexpr float kRoadCentre = -kLaneWidth / 2.0f;     ///< between the two lanes
inline constexpr float kRoadWidth = 2.0f * kLaneWidth;
inline constexpr float kOncomingLane = -kLaneWidth;          ///< where traffic drives
inline constexpr float kPavementWidth = 3.25f;
inline constexpr float kRightKerb = kLaneWidth / 2.0f;
inline constexpr float kLeftKerb = kRoadCentre - kLaneWidth;
inline constexpr float kRightPavement = kRightKerb + kPavementWidth / 2.0f;  ///< its centre line
inline constexpr float kLeftPavement = kLeftKerb - kPavementWidth / 2.0f;
inline constexpr float kRightBuildings = 9.0f;   ///< nearest building face, right side
inline constexpr float kLeftBuildings = -12.0f;  ///< nearest building face, left side
inline constexpr float kBackStreet = -40.0f;     ///< the street traffic loops back along
inline constexpr float kBackStreetWidth = 4.5f;  ///< it and the two links to the main road

}  // namespace cb::scenes
