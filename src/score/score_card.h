#pragma once
// The driving score on the completion card: when the card shows, the running drive record is
// scored, saved (score/run_log.h) and shown under the rules' texts, which it never touches: the
// stars light one after another, the score counts up, the biggest deductions are listed in plain
// words and a new best is announced.

#include "platform/component.h"
#include "score/drive_score.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace cb {

class GameObject;
class Text;

namespace score {

struct CardResult {
  int mode = 1;
  int level = 1;
  DriveScore score;
  std::optional<int> previous_best;
  std::vector<std::string> deductions;  ///< as the card words them, dearest first
  bool new_best() const { return !previous_best || score.score > *previous_best; }
};

class ScoreCard : public Behaviour {
 public:
  std::array<Text*, 3> stars{};        ///< lit one by one, up to the stars earned
  Text* score_text = nullptr;          ///< "Score 87"
  Text* best_text = nullptr;           ///< "New best!" or "Best 92"
  std::array<Text*, 3> deductions{};   ///< the biggest deductions, dearest first
  GameObject* section = nullptr;       ///< the whole block; hidden when nothing was recorded

  /// Seconds between one star lighting and the next.
  static constexpr float kStarStep = 0.2f;

  void on_enabled() override;
  void on_update() override;

  /// The latest card's result in this process, for the autoplay's report.
  static const std::optional<CardResult>& last() { return last_; }
  static void forget_last() { last_.reset(); }
  /// "score 87, 3 stars" for the latest card; empty before one.
  static std::string last_line();
  /// "Over the limit for 3 s -6; 1 hard stop -5", or "none".
  static std::string last_deductions();

 private:
  static inline std::optional<CardResult> last_;
  bool done_ = false;
  int lit_ = 0;
  int earned_ = 0;
  float since_ = 0.0f;
};

}  // namespace score
}  // namespace cb
