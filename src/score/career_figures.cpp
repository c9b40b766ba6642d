/*
 * Turns the saved runs, best scores and totals into labelled chart points and short texts.
 * career_figures reads the store once for the totals and once for the runs, then fills the
 * balance, best score and passenger series in turn. The text helpers at the end stand alone and
 * keep no state.
 */
#include "score/career_figures.h"

#include "platform/key_value_store.h"
#include "state/coin_text.h"
#include "state/game_facts.h"

#include <cstdio>
#include <ctime>
#include <map>

namespace cb::score {

namespace {

constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// The last two digits of `date` are the day and the two before them the month, so a date ending in
// 0305 gives "5 Mar". A month outside 1 to 12 leaves the name out.
std::string day_label(int date) {
  const int month = (date / 100) % 100;
  return std::to_string(date % 100) + " " + (month >= 1 && month <= 12 ? kMonths[month - 1] : "");
}

}  // namespace

CareerFigures career_figures(const KeyValueStore& store, long long now_seconds) {
  CareerFigures f;
  f.totals = read_totals(store);
  const std::vector<CompletedRun> runs = read_runs(store);

  // The size is compared before subtracting because it is unsigned and would wrap for a short log.
  // With 34 runs `first` is 4, and the labels still count from 1 to 30.
  const std::size_t first = runs.size() > kBalanceRuns ? runs.size() - kBalanceRuns : 0;
  for (std::size_t i = first; i < runs.size(); ++i)
    f.balance.push_back({std::to_string(i - first + 1), static_cast<double>(runs[i].balance), true});

  for (int mode = 1; mode <= 2; ++mode) {
    const int count = mode == 1 ? facts::kModeOneLevels : facts::kModeTwoLevels;
    for (int level = 1; level <= count; ++level) {
      const std::optional<int> best = best_score(store, mode, level);
      const std::string label = (mode == 1 ? "" : "C") + std::to_string(level);
      // A route without a best score keeps its place in the series, as a zero marked not known.
      f.best_scores.push_back({label, best ? *best : 0.0, best.has_value()});
      if (best && stars_for(*best) == 3) ++f.three_star_routes;
    }
  }

  std::map<int, int> by_date;
  for (const CompletedRun& r : runs) by_date[r.date] += r.passengers;
  // Counts down so that the oldest day comes first and today last. A day without runs is a known
  // zero, unlike a route without a score.
  for (int back = kDays - 1; back >= 0; --back) {
    const int date = local_date(now_seconds - 86400LL * back);
    const auto it = by_date.find(date);
    f.passengers_by_day.push_back({back == 0 ? "Today" : day_label(date), it == by_date.end() ? 0.0 : it->second, true});
  }
  return f;
}

// The tenth is cut off, not rounded: 12499 m gives "12.4 km".
std::string distance_text(long long metres) {
  char text[32];
  if (metres < 1000) std::snprintf(text, sizeof text, "%lld m", metres);
  else std::snprintf(text, sizeof text, "%lld.%lld km", metres / 1000, (metres % 1000) / 100);
  return text;
}

// From an hour up the seconds are dropped: 3900 gives "1 h 05 min", while 250 gives "4 min 10 s".
std::string duration_text(long long seconds) {
  char text[32];
  if (seconds >= 3600) std::snprintf(text, sizeof text, "%lld h %02lld min", seconds / 3600, (seconds % 3600) / 60);
  else std::snprintf(text, sizeof text, "%lld min %02lld s", seconds / 60, seconds % 60);
  return text;
}

std::string grouped(long long n) { return coin_text(n); }

}  // namespace cb::score
