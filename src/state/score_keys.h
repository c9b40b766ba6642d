#pragma once
// The saved keys of the driving score and the career page: none of them is a key of the game's
// rules, and the rules' keys never hold a score. They sit in the key catalogue beside the others,
// so `save export` and `save import` carry them, and the store's load checks their ranges.

#include "state/saved_keys.h"

#include <functional>
#include <string>
#include <string_view>

namespace cb {

namespace keys {

/// String: the latest completed runs, oldest first (layout in score/run_log.h).
inline constexpr std::string_view DriveRuns = "DriveRuns";
/// Integers: career totals since the first scored run.
inline constexpr std::string_view CareerRuns = "CareerRuns";              ///< routes completed
inline constexpr std::string_view CareerMetres = "CareerMetres";          ///< metres driven
inline constexpr std::string_view CareerPassengers = "CareerPassengers";  ///< passengers carried
inline constexpr std::string_view CareerCoins = "CareerCoins";            ///< coins earned on routes
inline constexpr std::string_view CareerSeconds = "CareerSeconds";        ///< seconds driven
/// Integer 0 to 100: the best score of a route; missing until it is first completed. Mode 1
/// routes 1 to 10 are "BestScore1" to "BestScore10", mode 2 routes 1 to 5 "BestScoreM2_1" to
/// "BestScoreM2_5".
std::string BestScore(int mode, int level);

}  // namespace keys

/// The best score a route can hold.
inline constexpr int kBestScoreTop = 100;

/// Hands every score key to `add` with its type and range, for the catalogue.
void add_score_keys(const std::function<void(std::string, ValueType, int low, int high)>& add);

}  // namespace cb
