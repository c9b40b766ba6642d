/*
 * Scores the running drive once when the card is first enabled, saves it as a completed run, and
 * fills in the card's texts. on_enabled does this in one pass and leaves the number of earned
 * stars behind; on_update then lights them over the following frames. The result is also kept in a
 * static, from which last_line and last_deductions build their report text after the card itself
 * is gone.
 */
#include "score/score_card.h"

#include "menu/main_menu.h"
#include "platform/engine.h"
#include "platform/object.h"
#include "platform/process_state.h"
#include "platform/ui.h"
#include "score/drive_recorder.h"
#include "score/run_log.h"
#include "state/game_facts.h"
#include "state/saved_keys.h"

#include <algorithm>
#include <cmath>

#include <chrono>

namespace cb::score {

CITYBUS_PROCESS_RESET(ScoreCard, [] { ScoreCard::forget_last(); });

namespace {

constexpr glm::vec4 kLit{1.0f, 0.78f, 0.2f, 1.0f};
constexpr glm::vec4 kUnlit{0.35f, 0.37f, 0.43f, 1.0f};

}  // namespace

std::string ScoreCard::last_line() {
  if (!last_) return {};
  const int stars = last_->score.stars;
  return "score " + std::to_string(last_->score.score) + ", " + std::to_string(stars) + (stars == 1 ? " star" : " stars");
}

std::string ScoreCard::last_deductions() {
  if (!last_ || last_->deductions.empty()) return "none";
  std::string all;
  for (const std::string& d : last_->deductions) all += (all.empty() ? "" : "; ") + d;
  return all;
}

void ScoreCard::on_enabled() {
  // Enabling the card again must not save the same run twice or add to the totals again.
  if (done_) return;
  done_ = true;
  DriveRecorder* recorder = DriveRecorder::running();
  if (!recorder) {
    if (section) section->set_active(false);
    return;
  }
  const DriveRecord& record = recorder->record();
  CardResult result;
  result.mode = recorder->mode();
  result.level = recorder->level();
  result.score = score_drive(record);

  KeyValueStore& store = engine().store();
  CompletedRun run;
  run.mode = result.mode;
  run.level = result.level;
  // Held to the range parse_run accepts for the bus; outside it the saved run would be dropped on
  // reading.
  run.bus = std::clamp(MainMenu::carNumber, 0, facts::kBusCount - 1);
  run.score = result.score.score;
  run.points = result.score.points;
  run.seconds = static_cast<int>(std::lround(record.seconds));
  const auto now = std::chrono::duration_cast<std::chrono::seconds>(engine().device().now().time_since_epoch());
  run.date = local_date(now.count());
  run.metres = static_cast<int>(std::lround(record.metres));
  run.passengers = record.passengers;
  const int balance = store.GetInt(keys::coins);
  // The net change since the recorder noted the balance, so it is negative when the route cost
  // more than it paid.
  run.coins = balance - recorder->coins_at_start();
  run.balance = balance;
  result.previous_best = record_run(store, run);
  // Asks for as many parts as there are text rows, so the row loop below can match them by index.
  for (Part part : biggest_deductions(result.score, static_cast<int>(deductions.size())))
    result.deductions.push_back(deduction_text(part, record) + " -" +
                                std::to_string(result.score.points[static_cast<std::size_t>(part)]));
  last_ = result;

  earned_ = result.score.stars;
  lit_ = 0;
  since_ = 0.0f;
  for (Text* star : stars)
    if (star) star->color = kUnlit;
  if (score_text) score_text->text = "Score " + std::to_string(result.score.score);
  if (best_text) {
    // The dereference relies on new_best() being true whenever there is no previous best.
    best_text->text = result.new_best() ? "New best!" : "Best " + std::to_string(*result.previous_best);
    best_text->color = result.new_best() ? kLit : glm::vec4(0.78f, 0.80f, 0.86f, 1.0f);
  }
  for (std::size_t i = 0; i < deductions.size(); ++i) {
    if (!deductions[i]) continue;
    if (i < result.deductions.size()) deductions[i]->text = result.deductions[i];
    else deductions[i]->text = i == 0 ? "A clean drive: nothing deducted" : "";
    // Rows without text are switched off; with no deductions the first row stays on for the
    // clean-drive line.
    deductions[i]->object().set_active(!deductions[i]->text.empty());
  }
}

void ScoreCard::on_update() {
  if (lit_ >= earned_) return;
  // Unscaled time keeps the stars lighting even if the game's time scale is zero.
  since_ += static_cast<float>(engine().time().unscaled_delta);
  // Stars light at 0.2, 0.4 and 0.6 s. The loop lets one long frame light several, and a null star
  // still uses up its turn.
  while (lit_ < earned_ && since_ >= kStarStep * static_cast<float>(lit_ + 1)) {
    if (Text* star = stars[static_cast<std::size_t>(lit_)]) star->color = kLit;
    ++lit_;
  }
}

}  // namespace cb::score
