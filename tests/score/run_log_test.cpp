// The saved runs, bests and totals: what a completion writes, the bound on the runs, and how a
// hand-edited or newer save is read: a run out of range is left out with one log line, a best
// out of range is not one the game uses.

#include "score/run_log.h"

#include "platform/key_value_store.h"
#include "platform/log.h"
#include "state/save_transfer.h"
#include "state/saved_keys.h"
#include "state/score_keys.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace cb::score {
namespace {

// A run that is in range for any valid route. The fixed metres, passengers, coins and seconds let
// the totals below be checked as plain multiples.
CompletedRun run(int mode, int level, int score, int date = 20270104) {
  CompletedRun r;
  r.mode = mode;
  r.level = level;
  r.bus = 1;
  r.score = score;
  // Puts all the lost points on one part, so that the points and the score add up to 100.
  r.points[1] = 100 - score;
  r.seconds = 61;
  r.date = date;
  r.metres = 310;
  r.passengers = 2;
  r.coins = 5000;
  r.balance = 30000;
  return r;
}

TEST(RunLog, ARunReadsBackAsItWasWritten) {
  const CompletedRun r = run(2, 5, 73);
  const std::string text = run_text(r);
  // Eighteen fields: mode, level, bus, score, eight part points, then seconds, date, metres,
  // passengers, coins and balance. The 27 is 100 - 73 in the second part's place.
  EXPECT_EQ(text, "2,5,1,73,0,27,0,0,0,0,0,0,61,20270104,310,2,5000,30000");
  const auto back = parse_run(text);
  ASSERT_TRUE(back);
  // Comparing the texts covers every written field at once, so a field that is parsed into the
  // wrong place shows up here.
  EXPECT_EQ(run_text(*back), text);
}

TEST(RunLog, TextThatIsNotARunInRangeIsRefused) {
  // From the third row on, each text is the same run with one thing wrong, so a row that gets
  // through points to the check that failed.
  const char* bad[] = {
      "",
      "1,3,0,87",                                                   // too short
      "1,3,0,87,0,0,0,0,0,0,0,0,60,20270104,300,2,5000,30000,9",    // too long
      "1,11,0,87,0,0,0,0,0,0,0,0,60,20270104,300,2,5000,30000",     // no mode-one level 11
      "2,6,0,87,0,0,0,0,0,0,0,0,60,20270104,300,2,5000,30000",      // no mode-two level 6
      "1,3,4,87,0,0,0,0,0,0,0,0,60,20270104,300,2,5000,30000",      // no bus 4
      "1,3,0,101,0,0,0,0,0,0,0,0,60,20270104,300,2,5000,30000",     // a score over 100
      "1,3,0,87,0,0,0,-5,0,0,0,0,60,20270104,300,2,5000,30000",     // negative points
      "1,3,0,87,0,0,0,0,0,0,0,0,60,20270104,300,2,5000,-1",         // a negative balance
      "1,3,0,87,0,0,0,0,0,0,0,0,60,2027,300,2,5000,30000",          // not a date
      "1,3,0,87,0,0,0,0,0,0,0,0,6x,20270104,300,2,5000,30000",      // not a number
      "1,3,0,87,0,0,0,0,0,0,0,0,60,20270104,300,2,5000,99999999999",  // past an int
  };
  for (const char* text : bad) EXPECT_FALSE(parse_run(text)) << text;
}

TEST(RunLog, ACompletionSavesTheRunRaisesTheBestAndAddsToTheTotals) {
  KeyValueStore store;
  // A route that was never completed has no best at all, which is different from a best of 0.
  EXPECT_FALSE(best_score(store, 1, 3));
  // record_run returns the best as it stood before this run, or nothing the first time. That is
  // why the run of 40 below still gets 90 back.
  EXPECT_EQ(record_run(store, run(1, 3, 70)), std::nullopt);
  EXPECT_EQ(best_score(store, 1, 3), 70);
  EXPECT_EQ(record_run(store, run(1, 3, 90)), 70);
  EXPECT_EQ(best_score(store, 1, 3), 90);
  EXPECT_EQ(record_run(store, run(1, 3, 40)), 90);
  EXPECT_EQ(best_score(store, 1, 3), 90) << "a worse run keeps the best";
  EXPECT_FALSE(best_score(store, 2, 3)) << "each mode keeps its own";
  // Mode-one keys carry only the level; mode two has its own form, such as BestScoreM2_5.
  EXPECT_EQ(store.GetInt("BestScore3"), 90);
  const Totals t = read_totals(store);
  EXPECT_EQ(t.runs, 3);
  // Three runs of 310 m; the worse run adds to the totals like the others, although it leaves the
  // best alone.
  EXPECT_EQ(t.metres, 930);
  EXPECT_EQ(t.passengers, 6);
  EXPECT_EQ(t.coins, 15000);
  EXPECT_EQ(t.seconds, 183);
  ASSERT_EQ(read_runs(store).size(), 3u);
  EXPECT_EQ(read_runs(store).back().score, 40);
}

TEST(RunLog, OnlyTheLatestRunsAreKept) {
  KeyValueStore store;
  // Levels cycle through 1 to 10 and scores through 0 to 100, so each run is in range and only the
  // bound can remove one.
  for (int i = 0; i < static_cast<int>(kMostRuns) + 7; ++i) record_run(store, run(1, 1 + i % 10, i % 101));
  const std::vector<CompletedRun> runs = read_runs(store);
  ASSERT_EQ(runs.size(), kMostRuns);
  // Runs 0 to 6 are dropped from the front, which leaves run 7 with its score of 7 as the oldest.
  EXPECT_EQ(runs.front().score, 7 % 101) << "the oldest seven went";
  EXPECT_EQ(read_totals(store).runs, static_cast<long long>(kMostRuns) + 7) << "the totals count them all";
  EXPECT_LT(store.GetString(keys::DriveRuns).size(), 64u * kMostRuns) << "about 32 KB at most";
}

TEST(RunLog, AHandEditedRunIsIgnoredWithOneLogLine) {
  KeyValueStore store;
  // Semicolons separate the runs. The two bad entries sit between good ones, so reading has to
  // carry on past them rather than stop at the first.
  store.SetString(keys::DriveRuns, run_text(run(1, 2, 80)) + ";1,99,0,87;garbage;" + run_text(run(2, 1, 60)));
  // The capture has to exist before the read, or the line would be logged before anything listens.
  LogCapture log;
  const std::vector<CompletedRun> runs = read_runs(store);
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].score, 80);
  EXPECT_EQ(runs[1].mode, 2);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0], "\"DriveRuns\": 2 saved runs do not read as a run in range; ignored");
  // The next completion writes back only what reads.
  record_run(store, run(1, 2, 85));
  const std::string saved = store.GetString(keys::DriveRuns);
  // Three runs have two separators: the two good ones and the new one. Had the bad entries been
  // written back, there would be four.
  EXPECT_EQ(std::count(saved.begin(), saved.end(), ';'), 2);
}

TEST(RunLog, TheScoreKeysAreNoneOfTheRulesAndTheirRangesHoldOutHandEdits) {
  const auto& all = saved_key_catalogue();
  ASSERT_GE(all.size(), 157u);
  // The first 157 catalogue entries must stay free of the score keys, so new score keys belong
  // after them. rfind with position 0 looks only at the start of the key, which makes it a prefix
  // test.
  for (std::size_t i = 0; i < 157; ++i) {
    const std::string& k = all[i].text;
    EXPECT_NE(k.rfind("BestScore", 0), 0u) << k;
    EXPECT_NE(k.rfind("Career", 0), 0u) << k;
    EXPECT_NE(k, "DriveRuns");
  }
  for (int level = 1; level <= 10; ++level) {
    const KeyInfo* best = find_key(keys::BestScore(1, level));
    ASSERT_NE(best, nullptr);
    // Both ends are checked: 100 is still a valid best, while 101 and -1 are not.
    EXPECT_TRUE(value_in_range(*best, 100));
    EXPECT_FALSE(value_in_range(*best, 101));
    EXPECT_FALSE(value_in_range(*best, -1));
  }
  EXPECT_NE(find_key("BestScoreM2_5"), nullptr);
  // The catalogue stops at the last level of each mode, five for mode two and ten for mode one, so
  // a key for a level beyond that is unknown.
  EXPECT_EQ(find_key("BestScoreM2_6"), nullptr);
  EXPECT_EQ(find_key("BestScore11"), nullptr);
  EXPECT_FALSE(value_in_range(*find_key(keys::CareerCoins), -5));
  EXPECT_EQ(find_key(keys::DriveRuns)->type, ValueType::String);
}

TEST(RunLog, TheRunsAndBestsTravelWithAnExportAndAHandEditIsRefused) {
  KeyValueStore store;
  store.SetInt(keys::coins, 30000);
  record_run(store, run(1, 3, 88));
  // The whole trip of a save: entries to file text, the check that parses it back, then a store
  // filled from the checked entries.
  const SaveFileCheck back = check_save_file(save_file_text(store.entries()));
  ASSERT_TRUE(back.ok());
  KeyValueStore imported;
  imported.replace_all(back.entries);
  EXPECT_EQ(best_score(imported, 1, 3), 88);
  EXPECT_EQ(read_runs(imported).size(), 1u);
  EXPECT_EQ(read_totals(imported).runs, 1);

  // A best over 100 is not one the game uses: an import refuses it, the store's load leaves it out.
  std::vector<StoreEntry> edited = store.entries();
  for (StoreEntry& e : edited)
    if (e.key == "BestScore3") e.value = 150;
  EXPECT_FALSE(check_save_file(save_file_text(edited)).ok());
  // The result is the reason for leaving an entry out, so an empty text means that the entry is
  // kept.
  EXPECT_FALSE(saved_entry_ignored({"BestScore3", StoredValue{150}}).empty());
  EXPECT_TRUE(saved_entry_ignored({"BestScore3", StoredValue{100}}).empty());
}

}  // namespace
}  // namespace cb::score
