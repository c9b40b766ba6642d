#pragma once
// What a drive left behind, as the drive recorder counts it on the road: plain numbers, no
// judgement. The score (drive_score.h) turns it into points.

namespace cb::score {

struct DriveRecord {
  float seconds = 0.0f;        ///< from the start to the finish line, pauses and fuel shopping left out
  float par_seconds = 0.0f;    ///< the route's par time
  float over_limit_seconds = 0.0f;  ///< driven faster than the limit where the bus was
  float worst_excess_kmh = 0.0f;    ///< the most it was over
  int hard_stops = 0;          ///< braking harder than passengers take in comfort
  int hard_turns = 0;          ///< swinging the bus round faster than they take in comfort
  int hits_traffic = 0;        ///< cars and props hit
  int hits_people = 0;         ///< pedestrians knocked over
  float off_road_seconds = 0.0f;  ///< a wheel over the kerb or off the road
  int doors_while_moving = 0;  ///< the doors opened before the bus stood still
  bool parked = false;         ///< the bus has stood in a bay (the offsets below are measured)
  float park_along_m = 0.0f;   ///< the nose's distance from the stop line, ahead or short of it
  float park_across_m = 0.0f;  ///< the bus's distance from the bay's middle, to either side
  float metres = 0.0f;         ///< driven
  int passengers = 0;          ///< carried to the finish
};

}  // namespace cb::score
