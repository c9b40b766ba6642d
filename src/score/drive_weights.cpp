#include "score/drive_weights.h"

namespace cb::score {

const std::array<Weight, kPartCount>& weights() {
  // Time is cheap (a slow, careful drive is a good one); hurting people and scaring passengers
  // is dear. Every cap is below 40, so one bad habit alone never takes a route below one star's
  // worth of the rest.
  static constexpr std::array<Weight, kPartCount> kTable{{
      {Part::Time, "time over par", 0.0f, 0.5f, 15},
      {Part::Speeding, "over the limit", 0.0f, 2.0f, 25},
      {Part::HardStops, "hard stops", 0.0f, 5.0f, 20},
      {Part::HardTurns, "hard turns", 1.0f, 3.0f, 15},
      {Part::Collisions, "collisions", 0.0f, 10.0f, 35},
      {Part::OffRoad, "off the road", 0.5f, 2.0f, 20},
      {Part::DoorsMoving, "doors on the move", 0.0f, 10.0f, 20},
      {Part::Parking, "outside the marks", 0.0f, 6.0f, 12},
  }};
  return kTable;
}

const Weight& weight(Part part) { return weights()[static_cast<std::size_t>(part)]; }

int stars_for(int score) { return score >= kThreeStars ? 3 : score >= kTwoStars ? 2 : 1; }

}  // namespace cb::score
