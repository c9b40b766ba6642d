#pragma once
// How a drive is scored, in one table: each part of a drive costs points per unit above a free
// allowance, up to a cap, out of 100. The stars and the slow zones' limit are here too, so every
// number a player is judged by is written down in one place.

#include <array>
#include <string_view>

namespace cb::score {

enum class Part {
  Time,         ///< seconds over the route's par time
  Speeding,     ///< seconds over the limit
  HardStops,    ///< each hard stop
  HardTurns,    ///< each hard swing of the wheel
  Collisions,   ///< each car or prop hit; a person counts kPersonHits times
  OffRoad,      ///< seconds with a wheel over the kerb or off the road
  DoorsMoving,  ///< each time the doors opened before the bus stood still
  Parking,      ///< metres outside the bay's marks
};
inline constexpr int kPartCount = 8;

struct Weight {
  Part part;
  std::string_view name;  ///< as the career page and logs name the part
  float free;             ///< units that cost nothing
  float points_per_unit;
  int cap;                ///< the most the part can cost
};

/// The table, in Part order.
const std::array<Weight, kPartCount>& weights();
const Weight& weight(Part part);

/// A person knocked over costs this many collisions.
inline constexpr int kPersonHits = 2;

/// Stars for a score: three from kThreeStars, two from kTwoStars, otherwise one (a completed
/// route always earns one).
inline constexpr int kThreeStars = 85;
inline constexpr int kTwoStars = 60;
int stars_for(int score);

// --- what the recorder counts as a fault ---
/// The limit on the approach to the stop and to a toll plaza, km/h; the bus counts as over it
/// from kSpeedTolerance above.
inline constexpr float kSlowZoneKmh = 30.0f;
inline constexpr float kSpeedTolerance = 3.0f;
/// Metres of the approach before the stop line and before a toll barrier.
inline constexpr float kStopApproach = 40.0f;
inline constexpr float kTollApproach = 40.0f;
/// Slowing harder than this (m/s²), from above kHardStopFromKmh, for kHardFor seconds: a hard stop.
inline constexpr float kHardDecel = 4.0f;
inline constexpr float kHardStopFromKmh = 12.0f;
/// Sideways pull (m/s²) for kHardFor seconds: a hard swing of the wheel.
inline constexpr float kHardLateral = 3.2f;
inline constexpr float kHardFor = 0.25f;
/// The doors count as opened on the move above this speed.
inline constexpr float kStillKmh = 1.0f;
/// The marks: the nose within this of the stop line, the bus within this of the bay's middle.
inline constexpr float kParkAlongFree = 1.5f;
inline constexpr float kParkAcrossFree = 0.6f;

}  // namespace cb::score
