#pragma once
// The places a level's road leads to, for its signs: the town the route passes through and the
// one it ends in, where the bus station or depot stands. Every level of both modes has its own.

#include "scenes/level_layout.h"

#include <string>

namespace cb::scenes {

struct LevelPlaces {
  const char* through;      ///< passed on the way, about halfway along the route
  const char* destination;  ///< at the finish
};

/// The places of level `number` of `mode`; numbers out of range take the nearest level's.
const LevelPlaces& level_places(LayoutMode mode, int number);

/// A distance on a direction sign: "0.4 km", never "0.0 km".
std::string sign_distance(float metres);

}  // namespace cb::scenes
