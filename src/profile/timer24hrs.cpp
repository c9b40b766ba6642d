/*
 * Pays a coin reward that grows with each claim and counts down to the next one. CheckTimer
 * compares the saved due date with the device clock; when the reward is due it raises the saved
 * score by one step and sets the Rewards flag. on_update watches that flag and shows the buttons
 * of the current step. ClaimReward clears the flag, pays the coins, saves the next due date and
 * starts CheckTimer again.
 */
#include "profile/timer24hrs.h"

#include "platform/engine.h"
#include "platform/key_value_store.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/ui.h"
#include "profile/date_time_extension.h"
#include "state/coins.h"
#include "state/saved_keys.h"

#include <cmath>
#include <cstdio>

namespace cb {

Timer24hrs::Timer24hrs() { register_routine("CheckTimer", &Timer24hrs::CheckTimer); }

// The negated test also sends NaN to 0. The cap comes before the cast because converting a float
// too large for int is undefined. A score past the end of the ladder stays on its last step.
int Timer24hrs::ladder_step(float step) {
  if (!(step >= 1.0f)) return 0;
  const int whole = static_cast<int>(std::floor(std::fmin(step, kMostScore)));
  return whole > static_cast<int>(kLadder.size()) ? static_cast<int>(kLadder.size()) : whole;
}

float Timer24hrs::saved_score(const KeyValueStore& store) {
  const float score = store.GetFloat(keys::Rewardscore);
  if (!std::isfinite(score) || score < 0.0f) {
    debug_log("Rewardscore " + std::to_string(score) + " is not a step count; counting from 0");
    return 0.0f;
  }
  return std::fmin(score, kMostScore);
}

int Timer24hrs::coins_for(float step) {
  const int s = ladder_step(step);
  return s == 0 ? 0 : kLadder[static_cast<std::size_t>(s - 1)];
}

// Negative time shows as 0:0:0, and fields are not padded: 3725.9 s gives 1:2:5. Hours wrap at 24,
// so 25 hours shows as 1:0:0.
void Timer24hrs::format_countdown(std::chrono::duration<double> remaining, std::string& out) {
  const double secs = remaining.count();
  const long long whole = secs > 0.0 ? static_cast<long long>(std::floor(secs)) : 0;
  const long long hours = (whole / 3600) % 24;
  const long long minutes = (whole / 60) % 60;
  const long long seconds = whole % 60;
  char buf[32];
  const int n = std::snprintf(buf, sizeof buf, "%lld:%lld:%lld", hours, minutes, seconds);
  out.assign(buf, static_cast<std::size_t>(n > 0 ? n : 0));
}

void Timer24hrs::on_enabled() {
  // The balance beside the countdown is never blank: it shows the coins as the panel opens.
  if (highscoretext) highscoretext->text = std::to_string(engine().store().GetInt(keys::coins));
}

void Timer24hrs::on_start() {
  start_routine(CheckTimer());
  // Picks up a score saved earlier; CheckTimer sets `rewards` itself only when it raises the
  // score.
  rewards = saved_score(engine().store());
}

void Timer24hrs::hide_steps() {
  for (GameObject* b : buttons)
    if (b) b->set_active(false);
  for (GameObject* b : ClaimButton)
    if (b) b->set_active(false);
}

// The next due date is tested too, as it must be readable once saved.
bool Timer24hrs::clock_allows_reward(Clock::time_point now) {
  return clock_in_range(now) && clock_in_range(now + std::chrono::minutes(kMinutesBetweenRewards));
}

void Timer24hrs::report_clock(Clock::time_point now) {
  const std::optional<int> year = local_year(now);
  debug_log("daily reward: the clock reads the year " + (year ? std::to_string(*year) : std::string("(unknown)")) +
            ", which leaves no due date from " + std::to_string(kFirstClockYear) + " to " +
            std::to_string(kLastClockYear) + ": no reward is due");
}

Routine Timer24hrs::CheckTimer() {
  KeyValueStore& store = engine().store();
  const Clock::time_point now = engine().device().now();
  clock_usable_ = clock_allows_reward(now);
  if (!clock_usable_) {
    // A wrong clock must not pay: every due date it wrote would be unreadable, so every claim
    // would find the reward due again.
    report_clock(now);
    if (txt_timer) txt_timer->text = kWaiting;
    hide_steps();
    co_return;
  }
  std::optional<Clock::time_point> saved = DateTimeExtension::GetSavedDate(store, now);
  if (!saved) {
    // A due date this culture cannot read (the language changed, a hand-edited save): the reward
    // counts as due now and the next claim writes a readable date.
    debug_log("SavedDate unreadable: the daily reward counts as due now");
    saved = now;
  }
  const Clock::time_point due = *saved;
  std::chrono::duration<double> remaining = due - now;
  if (remaining.count() > 0.0) {
    if (txt_timer) txt_timer->text = kWaiting;
    hide_steps();
  } else {
    if (txt_timer) txt_timer->text = kClaimable;
    // `once` stays 1 until the claim, so opening the panel again with an unclaimed reward does not
    // climb another step. From a saved 0 the score becomes 1, which pays the first ladder entry.
    if (store.GetInt(keys::once) == 0) {
      store.SetInt(keys::once, 1);
      store.SetFloat(keys::Rewards, 1.0f);
      const float score = saved_score(store) + 1.0f;
      store.SetFloat(keys::Rewardscore, score);
      rewards = score;
    }
  }
  while (remaining.count() > 0.0) {
    // Measured from the clock on each pass, so uneven waits add no drift.
    remaining = due - engine().device().now();
    if (txt_timer1) format_countdown(remaining, txt_timer1->text);
    co_await wait_game{1.0};
  }
}

void Timer24hrs::on_update() {
  KeyValueStore& store = engine().store();
  if (!clock_usable_ || store.GetFloat(keys::Rewards) != 1.0f) return;
  const int step = ladder_step(rewards);
  if (step == 0) return;
  const auto i = static_cast<std::size_t>(step - 1);
  if (i < buttons.size() && buttons[i]) buttons[i]->set_active(true);
  if (i < ClaimButton.size() && ClaimButton[i]) ClaimButton[i]->set_active(true);
}

void Timer24hrs::ClaimReward() {
  KeyValueStore& store = engine().store();
  const Clock::time_point now = engine().device().now();
  // Checked before anything is written, so a refused claim leaves the reward pending.
  if (!clock_allows_reward(now)) {
    report_clock(now);
    return;
  }
  store.SetInt(keys::once, 0);
  store.SetFloat(keys::Rewards, 0.0f);
  credit_coins(store, coins_for(rewards));
  if (highscoretext) highscoretext->text = std::to_string(store.GetInt(keys::coins));
  // Must be saved before CheckTimer restarts: with `once` back at 0, the old date would count as
  // due and grant another step at once.
  DateTimeExtension::SaveDate(store, now + std::chrono::minutes(kMinutesBetweenRewards), keys::SavedDate);
  // Ends the earlier countdown first, so two routines never write the same labels.
  stop_all_routines();
  start_routine(CheckTimer());
}

}  // namespace cb
