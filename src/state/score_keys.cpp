/*
 * Names the saved best score of a route and passes the score and career keys to the catalogue's
 * callback.
 */
#include "state/score_keys.h"

#include "state/game_facts.h"

#include <limits>

namespace cb {

std::string keys::BestScore(int mode, int level) {
  // Just mode 2 has a prefix of its own: (2, 3) gives "BestScoreM2_3", (1, 3) gives "BestScore3".
  return (mode == 2 ? "BestScoreM2_" : "BestScore") + std::to_string(level);
}

void add_score_keys(const std::function<void(std::string, ValueType, int, int)>& add) {
  constexpr int kAny = std::numeric_limits<int>::max();
  add(std::string(keys::DriveRuns), ValueType::String, 0, 0);
  for (std::string_view k : {keys::CareerRuns, keys::CareerMetres, keys::CareerPassengers, keys::CareerCoins,
                             keys::CareerSeconds})
    add(std::string(k), ValueType::Integer, 0, kAny);
  // Levels count from 1, so the limit itself is included.
  for (int level = 1; level <= facts::kModeOneLevels; ++level)
    add(keys::BestScore(1, level), ValueType::Integer, 0, kBestScoreTop);
  for (int level = 1; level <= facts::kModeTwoLevels; ++level)
    add(keys::BestScore(2, level), ValueType::Integer, 0, kBestScoreTop);
}

}  // namespace cb
