#pragma once
// What the career page shows, worked out from the saved runs, bests and totals: plain numbers
// and labels, so the page only lays them out.

#include "score/run_log.h"

#include <optional>
#include <string>
#include <vector>

namespace cb {
class KeyValueStore;
}

namespace cb::score {

struct ChartPoint {
  std::string label;
  double value = 0.0;
  bool known = true;  ///< false: nothing to show here (a route never completed)
};

struct CareerFigures {
  Totals totals;
  int three_star_routes = 0;
  std::vector<ChartPoint> balance;     ///< the balance after each of the last kBalanceRuns runs
  std::vector<ChartPoint> best_scores;  ///< every route, mode one's then mode two's
  std::vector<ChartPoint> passengers_by_day;  ///< the last kDays local days, today last
  bool empty() const { return totals.runs == 0 && balance.empty(); }
};

inline constexpr std::size_t kBalanceRuns = 30;
inline constexpr int kDays = 7;

/// `now_seconds`: the local clock, seconds since 1970 (the days are counted back from it).
CareerFigures career_figures(const KeyValueStore& store, long long now_seconds);

/// "12.4 km", "850 m"; "1 h 05 min", "4 min 10 s"; "125,000".
std::string distance_text(long long metres);
std::string duration_text(long long seconds);
std::string grouped(long long n);

}  // namespace cb::score
