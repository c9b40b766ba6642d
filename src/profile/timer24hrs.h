#pragma once
// The daily reward: once every 24 hours the player claims coins on a rising seven-step ladder.
// The panel shows whether a reward waits, counts down to the next one once a second, shows the
// marker and claim button of the current step and credits the coins. After the seventh step the
// ladder keeps paying the seventh, so a player always has a reason to come back the next day.

#include "platform/component.h"
#include "platform/device.h"

#include <array>
#include <string>
#include <vector>

namespace cb {

class GameObject;
class KeyValueStore;
class Text;

class Timer24hrs : public Behaviour {
 public:
  static constexpr std::array<int, 7> kLadder{2500, 3500, 4000, 5500, 6950, 7900, 10000};
  static constexpr int kMinutesBetweenRewards = 1440;
  /// A step count far past the ladder's top: a saved score is held here, so counting on from it
  /// stays exact and finite.
  static constexpr float kMostScore = 1.0e6f;
  static constexpr const char* kWaiting = "No Reward Yet!!";
  static constexpr const char* kClaimable = "Claim Your Reward!!";

  Text* txt_timer = nullptr;   ///< status line
  Text* txt_timer1 = nullptr;  ///< countdown to the next reward
  float rewards = 0.0f;        ///< the current step, as read from "Rewardscore"
  std::vector<GameObject*> buttons;      ///< one marker per step
  std::vector<GameObject*> ClaimButton;  ///< one claim button per step
  Text* highscoretext = nullptr;         ///< coin total, shown when the panel opens and after a claim

  Timer24hrs();

  void on_enabled() override;
  void on_start() override;
  void on_update() override;

  /// Credits the current step, moves the due time a day on and restarts the countdown.
  void ClaimReward();
  /// The status and countdown sequence: counts a step that fell due, then ticks once a second.
  Routine CheckTimer();

  /// The ladder entry (1 to 7) shown for step `step`; 0 before the first step.
  static int ladder_step(float step);
  /// "Rewardscore" as a step count: a negative, NaN or infinite value (a hand-edited store)
  /// counts as the missing 0 (with one log line), a finite one above kMostScore as kMostScore.
  static float saved_score(const KeyValueStore& store);
  /// Coins a claim at `step` pays.
  static int coins_for(float step);
  /// Hours within the day, minutes and seconds of `remaining`, without leading zeros ("1:5:9").
  /// Writes into `out` without allocating once its capacity holds "23:59:59".
  static void format_countdown(std::chrono::duration<double> remaining, std::string& out);

  /// Whether `now` and the due date a claim at `now` writes both lie in the clock's years; a
  /// clock outside them has no reward due.
  static bool clock_allows_reward(Clock::time_point now);

 private:
  void hide_steps();
  static void report_clock(Clock::time_point now);
  bool clock_usable_ = true;  ///< false while the clock read at the panel's start is out of range
};

}  // namespace cb
