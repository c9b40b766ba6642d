// The career page's figures from the saved runs: the series the charts show and the words of the
// totals, for a new player and after some routes.

#include "score/career_figures.h"

#include "platform/key_value_store.h"

#include <gtest/gtest.h>

#include <ctime>

namespace cb::score {
namespace {

// Noon, local time, on the given day.
long long noon(int year, int month, int day) {
  // Months in std::tm count from 0 and years from 1900, so 4 January 2027 goes in as 127, 0, 4.
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = 12;
  // A negative flag leaves mktime to work out whether summer time applies on that day; a fixed 0
  // or 1 could shift the result by an hour.
  t.tm_isdst = -1;
  return static_cast<long long>(std::mktime(&t));
}

TEST(CareerFigures, ANewPlayerHasAnEmptyCareer) {
  KeyValueStore store;
  const CareerFigures f = career_figures(store, noon(2027, 1, 4));
  EXPECT_TRUE(f.empty());
  EXPECT_TRUE(f.balance.empty());
  // Ten mode-one routes come first, then five of mode two, and each has its point even before it
  // is driven.
  ASSERT_EQ(f.best_scores.size(), 15u);
  for (const ChartPoint& p : f.best_scores) EXPECT_FALSE(p.known);
  ASSERT_EQ(f.passengers_by_day.size(), static_cast<std::size_t>(kDays));
  EXPECT_EQ(f.passengers_by_day.back().label, "Today");
}

TEST(CareerFigures, RunsFillTheChartsByRouteAndByDay) {
  KeyValueStore store;
  // Dates are written as yyyymmdd numbers, and each call saves one run through record_run, just as
  // a completion would.
  auto add = [&store](int mode, int level, int score, int date, int passengers, int balance) {
    score::CompletedRun r;
    r.mode = mode;
    r.level = level;
    r.score = score;
    r.date = date;
    r.passengers = passengers;
    r.balance = balance;
    r.coins = 5000;
    record_run(store, r);
  };
  add(1, 1, 70, 20270101, 2, 30000);
  add(1, 1, 95, 20270104, 2, 35000);
  add(2, 3, 61, 20270104, 3, 40000);
  add(1, 2, 88, 20261220, 4, 45000);  // before the week shown
  const CareerFigures f = career_figures(store, noon(2027, 1, 4));
  EXPECT_FALSE(f.empty());
  ASSERT_EQ(f.balance.size(), 4u);
  // The balance series follows the order of saving, not the dates: the run of 20 December was
  // saved last, so its 45000 ends the series.
  EXPECT_EQ(f.balance.back().value, 45000.0);
  EXPECT_EQ(f.best_scores[0].value, 95.0);
  EXPECT_EQ(f.best_scores[1].value, 88.0);
  EXPECT_FALSE(f.best_scores[2].known);
  EXPECT_EQ(f.best_scores[12].label, "C3");
  // Mode two starts at index 10, so its level 3 is at 10 + 3 - 1 = 12.
  EXPECT_EQ(f.best_scores[12].value, 61.0);
  // The routes with bests of 95 and 88 count; the one at 61 does not, and the earlier 70 adds no
  // second entry for its route.
  EXPECT_EQ(f.three_star_routes, 2);
  // The seven days end today, so index 6 is 4 January with 2 + 3 passengers, and index 3 is three
  // days earlier.
  EXPECT_EQ(f.passengers_by_day[6].value, 5.0);  // today
  EXPECT_EQ(f.passengers_by_day[3].value, 2.0);  // 1 Jan
  EXPECT_EQ(f.passengers_by_day[3].label, "1 Jan");
  EXPECT_EQ(f.totals.runs, 4);
  EXPECT_EQ(f.totals.coins, 20000);
}

TEST(CareerFigures, TotalsReadAsAPlayerReadsThem) {
  EXPECT_EQ(distance_text(850), "850 m");
  // Tenths of a kilometre are cut, not rounded: 12.48 would otherwise read 12.5.
  EXPECT_EQ(distance_text(12480), "12.4 km");
  EXPECT_EQ(duration_text(250), "4 min 10 s");
  EXPECT_EQ(duration_text(3900), "1 h 05 min");
  EXPECT_EQ(grouped(125000), "125,000");
  EXPECT_EQ(grouped(999), "999");
  EXPECT_EQ(grouped(1000), "1,000");
}

}  // namespace
}  // namespace cb::score
