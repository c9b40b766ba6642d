/*
 * Fills the career page from the saved runs and joins it to the menu's main panel. Opening the
 * page runs on_enabled, which asks the score code for one set of figures and writes it into the
 * total tiles, the summary line and the three bar charts; nothing is refreshed while the page
 * stays open. add_career_page builds those widgets once and keeps pointers to them in the
 * component, so the charts must exist before the page is first enabled. The page and the main
 * panel take turns: the two buttons swap them, and on_update closes the page if the main panel
 * comes back another way.
 */
#include "scenes/career_page.h"

#include "platform/engine.h"
#include "platform/object.h"
#include "platform/ui.h"
#include "score/career_figures.h"
#include "score/drive_weights.h"

#include <chrono>
#include <ctime>
#include <string>

namespace cb::scenes {

namespace {

constexpr float kBar = 72.0f;  // the menu's title bar, which stays over the page
constexpr float kMargin = 24.0f;
constexpr glm::vec4 kPage{0.06f, 0.08f, 0.12f, 0.97f};
constexpr glm::vec4 kTile{0.09f, 0.11f, 0.16f, 0.96f};
constexpr glm::vec4 kMuted{0.78f, 0.80f, 0.86f, 1.0f};
constexpr glm::vec4 kGold{1.0f, 0.78f, 0.2f, 1.0f};
constexpr glm::vec4 kSilver{0.62f, 0.74f, 0.86f, 1.0f};
constexpr glm::vec4 kBronze{0.80f, 0.52f, 0.32f, 1.0f};
constexpr glm::vec4 kCoins{0.98f, 0.66f, 0.22f, 1.0f};
constexpr glm::vec4 kPeople{0.36f, 0.78f, 0.56f, 1.0f};

const char* const kTotalNames[] = {"ROUTES COMPLETED", "DISTANCE DRIVEN", "PASSENGERS", "COINS EARNED", "TIME DRIVEN"};

std::string whole(double v) { return std::to_string(std::llround(v)); }

// Thousands as "25k", so the axis of a balance stays narrow.
std::string thousands(double v) {
  // Digits are cut, not rounded, once past 1000: 1999 gives "1.9k", 2000 gives "2k" and 25900
  // gives "25k". Below 1000, negatives included, the number is written whole.
  const long long n = std::llround(v);
  if (n < 1000) return std::to_string(n);
  if (n < 10000 && n % 1000 != 0) return std::to_string(n / 1000) + "." + std::to_string((n % 1000) / 100) + "k";
  return std::to_string(n / 1000) + "k";
}

// Anything short of two stars is bronze, a score with no star included.
glm::vec4 star_colour(int score) {
  const int stars = score::stars_for(score);
  return stars == 3 ? kGold : stars == 2 ? kSilver : kBronze;
}

// The local weekday of a YYYYMMDD date, for the week's labels.
std::string weekday(int date) {
  // Months count from 0 and years from 1900 in std::tm, so 20240315 becomes year 124, month 2, day
  // 15. mktime then works out tm_wday; noon keeps an hour's daylight-saving shift from moving the
  // result to a neighbouring day. A date it can't convert gives an empty label, which the chart
  // hides.
  static const char* const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  std::tm t{};
  t.tm_year = date / 10000 - 1900;
  t.tm_mon = (date / 100) % 100 - 1;
  t.tm_mday = date % 100;
  t.tm_hour = 12;
  if (std::mktime(&t) == -1) return "";
  return kDays[t.tm_wday % 7];
}

}  // namespace

void CareerPage::on_update() {
  // The top bar's HOME brings the main panel back over everything: the page closes then.
  if (main && main->active_self()) object().set_active(false);
}

void CareerPage::on_enabled() {
  // One reading of the device clock serves both the figures and the weekday labels further down,
  // so the two can't fall on different days.
  const long long now =
      std::chrono::duration_cast<std::chrono::seconds>(engine().device().now().time_since_epoch()).count();
  const score::CareerFigures f = score::career_figures(engine().store(), now);
  const score::Totals& t = f.totals;
  // The order must match kTotalNames: entry i goes into tile i, under caption i.
  const std::string values[] = {score::grouped(t.runs), score::distance_text(t.metres), score::grouped(t.passengers),
                                score::grouped(t.coins), score::duration_text(t.seconds)};
  for (std::size_t i = 0; i < totals.size(); ++i)
    if (totals[i]) totals[i]->text = values[i];
  if (summary)
    summary->text = f.empty() ? "Finish a route to start your career: every drive is scored out of 100"
                              : std::to_string(f.three_star_routes) + " of 15 routes driven for three stars";

  // These bars carry no label or value of their own, so the two foot texts explain the axis. The
  // chart keeps all kBalanceRuns slots even when few are filled, which is why the left foot names
  // that full number.
  std::vector<Bar> coins;
  double most = 0.0;
  for (const score::ChartPoint& p : f.balance) {
    coins.push_back({"", p.value, kCoins, false, true});
    most = std::max(most, p.value);
  }
  fill_bar_chart(balance, coins, nice_top(most), thousands, {}, {}, "No routes yet", true);
  balance.left_foot->text = coins.empty() ? "" : std::to_string(score::kBalanceRuns) + " routes ago";
  balance.right_foot->text = coins.empty() ? "" : "latest";

  std::vector<Bar> bests;
  for (const score::ChartPoint& p : f.best_scores)
    bests.push_back({p.label, p.value, star_colour(static_cast<int>(p.value)), true, p.known});
  // An empty list is what makes fill_bar_chart show its "No routes yet" text; points left in with
  // known false would be drawn as dashes instead.
  if (f.empty()) bests.clear();
  fill_bar_chart(scores, bests, 100.0, whole, {score::kTwoStars, score::kThreeStars}, {"\u2605\u2605", "\u2605\u2605\u2605"},
                 "No routes yet");

  std::vector<Bar> days;
  double busiest = 0.0;
  for (std::size_t i = 0; i < f.passengers_by_day.size(); ++i) {
    const score::ChartPoint& p = f.passengers_by_day[i];
    // The list runs from the oldest day to today. With seven entries, entry 0 is dated now minus 6
    // x 86400 seconds and entry 6 is dated now.
    const int date = score::local_date(now - 86400LL * static_cast<long long>(f.passengers_by_day.size() - 1 - i));
    days.push_back({weekday(date), p.value, kPeople, true, true});
    busiest = std::max(busiest, p.value);
  }
  if (f.empty()) days.clear();
  // The floor of 2 keeps the axis labels distinct whole numbers. In a week without passengers
  // nice_top(0) would give 1, and its half, 0.5, would round to a second "1"; with the floor the
  // axis reads 0, 1, 2.
  fill_bar_chart(passengers, days, nice_top(std::max(busiest, 2.0)), whole, {}, {}, "No passengers yet");
  passengers.left_foot->text = "";
  passengers.right_foot->text = "";
}

CareerPage& add_career_page(GameObject& canvas, GameObject& main) {
  GameObject& page = ui_panel(canvas, "CareerPage", UiPlace{{0.0f, 0.0f}, {1.0f, 1.0f}, {}, {0.0f, -kBar}}, kPage, false);
  page.get<UiRect>()->backdrop = true;  // the screen's ground: what sits on it may overlap it
  auto& career = page.add<CareerPage>();
  career.main = &main;
  ui_text(page, "Heading", "CAREER", box({0.5f, 1.0f}, {640.0f, 40.0f}, {0.0f, -16.0f - 20.0f}), 28);
  career.summary = &ui_text(page, "Summary", "", box({0.5f, 1.0f}, {900.0f, 26.0f}, {0.0f, -72.0f}), 18);
  career.summary->color = kMuted;

  // Five tiles of totals across the page.
  for (int i = 0; i < 5; ++i) {
    // Tile centres stand at -500, -250, 0, 250 and 500 from the page's middle; at 232 wide they
    // leave gaps of 18 and span -616 to 616.
    GameObject& tile = ui_panel(page, "Total" + std::to_string(i + 1),
                                box({0.5f, 1.0f}, {232.0f, 84.0f}, {-500.0f + 250.0f * static_cast<float>(i), -132.0f}), kTile);
    Text& caption = ui_text(tile, "Caption", kTotalNames[i], UiPlace{{0.0f, 1.0f}, {1.0f, 1.0f}, {10.0f, -32.0f}, {-10.0f, -8.0f}}, 15);
    caption.color = kMuted;
    career.totals[static_cast<std::size_t>(i)] =
        &ui_text(tile, "Value", "0", UiPlace{{0.0f, 0.0f}, {1.0f, 0.0f}, {10.0f, 8.0f}, {-10.0f, 48.0f}}, 28);
  }

  // Three charts side by side between the tiles and the BACK button.
  const float top = -186.0f, bottom = 96.0f;
  // A column has a fixed width measured from the page's middle but stretches with the page's
  // height, between 96 above its foot and 186 below its top.
  auto column = [&](float left, float width) {
    return UiPlace{{0.5f, 0.0f}, {0.5f, 1.0f}, {left, bottom}, {left + width, top}};
  };
  // The charts share the tiles' span: 560 + 12 + 290 + 12 + 358 = 1232, from -616 to 616. Changing
  // one width means moving the columns to its right.
  const float x0 = -616.0f;
  career.scores = make_bar_chart(page, "ScoreChart", "Best score of each route", column(x0, 560.0f), 15, 2, 14);
  career.balance = make_bar_chart(page, "CoinChart", "Balance by route", column(x0 + 572.0f, 290.0f),
                                  score::kBalanceRuns);
  career.passengers = make_bar_chart(page, "PassengerChart", "Passengers this week", column(x0 + 874.0f, 358.0f),
                                     static_cast<std::size_t>(score::kDays));

  // The click handlers run long after this function has returned, so they hold copies of these
  // pointers; both panels must live as long as the buttons.
  GameObject* p = &page;
  GameObject* m = &main;
  outline_button(ui_button(page, "BackFromCareer", "BACK", box({0.0f, 0.0f}, {160.0f, 52.0f}, {kMargin + 80.0f, kMargin + 26.0f}),
                           "Back", [p, m] {
                             p->set_active(false);
                             m->set_active(true);
                           }));
  // The main panel has to be off while the page is open, or the page's on_update would close it
  // again at once.
  outline_button(ui_button(main, "Career", "CAREER", box({0.0f, 0.0f}, {200.0f, 52.0f}, {kMargin + 420.0f + 100.0f, 84.0f + 26.0f}),
                           "Career", [p, m] {
                             m->set_active(false);
                             p->set_active(true);
                           }));
  return career;
}

}  // namespace cb::scenes
