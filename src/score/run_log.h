#pragma once
// The saved record of completed runs: the latest kMostRuns runs in one string key, each route's
// best score in its own key, and the career totals (state/score_keys.h names them all).
//
// "DriveRuns" holds the runs oldest first, separated by ';'. A run is 18 whole numbers separated
// by ',': mode (1 or 2), level, bus, score, the eight parts' points (drive_weights.h order),
// seconds, date (local, YYYYMMDD), metres, passengers, coins earned, the balance after it.
// A run that does not read as that, or holds a number out of its range (a hand edit, a newer
// game), is left out of what the game reads, and the read says so in one log line.

#include "score/drive_weights.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace cb {
class KeyValueStore;
}

namespace cb::score {

inline constexpr std::size_t kMostRuns = 500;

struct CompletedRun {
  int mode = 1;  ///< 1 or 2
  int level = 1;
  int bus = 0;
  int score = 0;
  std::array<int, kPartCount> points{};
  int seconds = 0;
  int date = 0;  ///< YYYYMMDD, local
  int metres = 0;
  int passengers = 0;
  int coins = 0;    ///< earned on the route (the reward less tolls and fuel)
  int balance = 0;  ///< after the route
};

struct Totals {
  long long runs = 0, metres = 0, passengers = 0, coins = 0, seconds = 0;
};

/// One run as "DriveRuns" writes it, and back; nullopt for text that is not a run in range.
std::string run_text(const CompletedRun& run);
std::optional<CompletedRun> parse_run(std::string_view text);

/// The saved runs, oldest first, without any that do not read (one log line says how many).
std::vector<CompletedRun> read_runs(const KeyValueStore& store);
/// The route's best score, or nullopt before its first scored completion.
std::optional<int> best_score(const KeyValueStore& store, int mode, int level);
Totals read_totals(const KeyValueStore& store);

/// Saves a completed run: appended to the runs (the oldest dropped past kMostRuns), the route's
/// best raised, the totals added to. The previous best, or nullopt when there was none.
std::optional<int> record_run(KeyValueStore& store, const CompletedRun& run);

/// The local date of `seconds_since_1970` as YYYYMMDD.
int local_date(long long seconds_since_1970);

}  // namespace cb::score
