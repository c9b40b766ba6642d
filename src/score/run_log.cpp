/*
 * Keeps the history of completed runs in the key-value store as text, together with best scores
 * and running totals. record_run is the writing path: it reads the saved runs back through
 * read_runs and parse_run, appends the new one, writes the list again with run_text, then updates
 * the best score and the totals. run_text, parse_run and kBounds share one field order, so a
 * change to one has to be made in all three.
 */
#include "score/run_log.h"

#include "platform/key_value_store.h"
#include "platform/log.h"
#include "state/game_facts.h"
#include "state/score_keys.h"

#include <charconv>
#include <ctime>
#include <limits>

namespace cb::score {

namespace {

// Mode, level, bus and score plus the eight parts' points make 12; the six after them run from
// seconds to balance.
constexpr int kFields = 12 + 6;
constexpr int kAny = std::numeric_limits<int>::max();

struct Bound {
  int low, high;
};

int levels_of(int mode) { return mode == 2 ? facts::kModeTwoLevels : facts::kModeOneLevels; }

// Each field's range, in the run's order; the level's depends on the mode and is checked apart.
constexpr std::array<Bound, kFields> kBounds{{
    {1, 2}, {1, facts::kModeOneLevels}, {0, facts::kBusCount - 1}, {0, kBestScoreTop},
    {0, 100}, {0, 100}, {0, 100}, {0, 100}, {0, 100}, {0, 100}, {0, 100}, {0, 100},
    {0, 86400}, {19700101, 22001231}, {0, 10000000}, {0, 1000}, {-kAny, kAny}, {0, kAny},
}};

// Takes a whole number off the front of the text and leaves the rest for the caller. from_chars
// accepts a minus sign but no leading space or plus, and a number too large for int fails.
std::optional<int> number(std::string_view& text) {
  int value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr == text.data()) return std::nullopt;
  text.remove_prefix(static_cast<std::size_t>(ptr - text.data()));
  return value;
}

long long saved(const KeyValueStore& store, std::string_view key) { return store.GetInt(key); }

// Sums in long long and then holds the result between 0 and the largest int, so a total stops at
// the top instead of wrapping round.
void add_to(KeyValueStore& store, std::string_view key, long long by) {
  const long long sum = std::max(0LL, saved(store, key) + by);
  store.SetInt(key, static_cast<int>(std::min<long long>(sum, kAny)));
}

}  // namespace

std::string run_text(const CompletedRun& r) {
  std::string s;
  auto put = [&s](int v) {
    if (!s.empty()) s += ',';
    s += std::to_string(v);
  };
  for (int v : {r.mode, r.level, r.bus, r.score}) put(v);
  for (int p : r.points) put(p);
  for (int v : {r.seconds, r.date, r.metres, r.passengers, r.coins, r.balance}) put(v);
  return s;
}

std::optional<CompletedRun> parse_run(std::string_view text) {
  std::array<int, kFields> v{};
  for (int i = 0; i < kFields; ++i) {
    // A comma is required before each field but the first, so a run with too few fields fails
    // here.
    if (i > 0) {
      if (text.empty() || text.front() != ',') return std::nullopt;
      text.remove_prefix(1);
    }
    const auto n = number(text);
    if (!n || *n < kBounds[static_cast<std::size_t>(i)].low || *n > kBounds[static_cast<std::size_t>(i)].high)
      return std::nullopt;
    v[static_cast<std::size_t>(i)] = *n;
  }
  // Text left after the last field means too many fields. The table bounds level by mode one's
  // count, so this check can only narrow it for mode 2.
  if (!text.empty() || v[1] > levels_of(v[0])) return std::nullopt;
  CompletedRun r;
  r.mode = v[0];
  r.level = v[1];
  r.bus = v[2];
  r.score = v[3];
  for (int p = 0; p < kPartCount; ++p) r.points[static_cast<std::size_t>(p)] = v[4 + static_cast<std::size_t>(p)];
  r.seconds = v[12];
  r.date = v[13];
  r.metres = v[14];
  r.passengers = v[15];
  r.coins = v[16];
  r.balance = v[17];
  return r;
}

std::vector<CompletedRun> read_runs(const KeyValueStore& store) {
  const std::string text = store.GetString(keys::DriveRuns);
  std::vector<CompletedRun> runs;
  std::size_t ignored = 0;
  std::string_view rest(text);
  while (!rest.empty()) {
    const std::size_t cut = rest.find(';');
    const std::string_view one = rest.substr(0, cut);
    rest = cut == std::string_view::npos ? std::string_view() : rest.substr(cut + 1);
    // An empty piece, as in "a;;b" or after a closing ';', is skipped without being counted as
    // ignored.
    if (one.empty()) continue;
    if (auto run = parse_run(one)) runs.push_back(*run);
    else ++ignored;
  }
  if (runs.size() > kMostRuns) {
    ignored += runs.size() - kMostRuns;
    // The list is oldest first, so trimming the front keeps the latest runs.
    runs.erase(runs.begin(), runs.end() - static_cast<std::ptrdiff_t>(kMostRuns));
  }
  if (ignored > 0)
    debug_log("\"" + std::string(keys::DriveRuns) + "\": " + std::to_string(ignored) +
              (ignored == 1 ? " saved run does" : " saved runs do") + " not read as a run in range; ignored");
  return runs;
}

std::optional<int> best_score(const KeyValueStore& store, int mode, int level) {
  const std::string key = keys::BestScore(mode, level);
  if (!store.HasKey(key)) return std::nullopt;
  const int best = store.GetInt(key);
  // The store's load already leaves out a value out of range; a key of another type reads 0.
  if (best < 0 || best > kBestScoreTop) return std::nullopt;
  return best;
}

Totals read_totals(const KeyValueStore& store) {
  // The order here must follow the members of Totals, because they are filled by position.
  return {saved(store, keys::CareerRuns), saved(store, keys::CareerMetres), saved(store, keys::CareerPassengers),
          saved(store, keys::CareerCoins), saved(store, keys::CareerSeconds)};
}

// The run's numbers are not checked here: one outside kBounds is written, but the next read leaves
// that run out. Callers must keep them in range.
std::optional<int> record_run(KeyValueStore& store, const CompletedRun& run) {
  std::vector<CompletedRun> runs = read_runs(store);
  runs.push_back(run);
  // With 500 runs saved, the new one makes 501 and first is 1, so the oldest is not written back.
  const std::size_t first = runs.size() > kMostRuns ? runs.size() - kMostRuns : 0;
  std::string text;
  for (std::size_t i = first; i < runs.size(); ++i) {
    if (!text.empty()) text += ';';
    text += run_text(runs[i]);
  }
  store.SetString(keys::DriveRuns, text);

  // Read before the best is raised, since the caller needs the old value to tell a new best. An
  // equal score writes nothing.
  const std::optional<int> before = best_score(store, run.mode, run.level);
  if (!before || run.score > *before) store.SetInt(keys::BestScore(run.mode, run.level), run.score);
  add_to(store, keys::CareerRuns, 1);
  add_to(store, keys::CareerMetres, run.metres);
  add_to(store, keys::CareerPassengers, run.passengers);
  // A route that lost money keeps its negative coins in its own entry but adds 0 to the career
  // total.
  add_to(store, keys::CareerCoins, std::max(0, run.coins));
  add_to(store, keys::CareerSeconds, run.seconds);
  return before;
}

int local_date(long long seconds_since_1970) {
  const std::time_t t = static_cast<std::time_t>(seconds_since_1970);
  std::tm local{};
  // The fallback is the lowest date kBounds accepts, so the run still reads back.
  if (!localtime_r(&t, &local)) return 19700101;
  // tm_year counts from 1900 and tm_mon from 0: 124, 2 and 5 give 20240305.
  return (local.tm_year + 1900) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday;
}

}  // namespace cb::score
