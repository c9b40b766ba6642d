/*
 * Builds the level's overlay panels under the canvas, all inactive, and returns pointers to them
 * so that other code can show and hide them. Every button carries a lambda that calls one
 * operation on the level controller, while the readout and result components are handed pointers
 * to the labels they fill. The order matters in one place: the off-road failure card must exist
 * before the countdown, whose timer keeps a pointer to it.
 */
#include "scenes/panels_prefab.h"

#include "level/complete.h"
#include "level/fail.h"
#include "level/level_controller.h"
#include "level/timer_off_road.h"
#include "platform/animator.h"
#include "platform/object.h"
#include "menu/main_menu.h"
#include "platform/ui_looks.h"
#include "scenes/panel_kit.h"
#include "scenes/ui_kit.h"
#include "state/money_facts.h"

#include <string>

namespace cb::scenes {

namespace {

constexpr glm::vec4 kDim{0.0f, 0.0f, 0.0f, 0.7f};
constexpr glm::vec4 kReward{0.98f, 0.72f, 0.25f, 1.0f};
constexpr glm::vec4 kReason{1.0f, 0.58f, 0.48f, 1.0f};
constexpr glm::vec2 kFailCard{560.0f, 360.0f};

// Why the level failed, on the first row under a failure card's title.
void reason_line(GameObject& card, std::string reason) {
  // The offset comes to -106 from the card's top edge. This takes the place of fact row 0, so
  // cards with a reason start their facts at row 1.
  ui_text(card, "Reason", std::move(reason), box({0.5f, 1.0f}, {500.0f, 40.0f}, {0.0f, -84.0f - 22.0f}), 26).color = kReason;
}

// Restart, the level list and the menu, the outlined row under a card's main action.
void restart_levels_and_home(GameObject& panel, LevelController* g) {
  // Buttons 160 wide placed 170 apart leave gaps of 10 and span 500 in all, which fits the
  // 560-wide cards that use this row.
  const glm::vec2 size{160.0f, 56.0f};
  outline_button(ui_button(panel, "Restart", "Restart", button_row(0, -170.0f, size), "Restart", [g] { g->Restart(); }));
  outline_button(ui_button(panel, "Levels", "Levels", button_row(0, 0.0f, size), "Levels", [g] { g->Levels(); }));
  outline_button(ui_button(panel, "home", "Menu", button_row(0, 170.0f, size), "home", [g] { g->home(); }));
}

}  // namespace

PanelParts build_panels(GameObject& canvas, LevelController& game) {
  // The button lambdas copy this pointer and run long after this function has returned, so the
  // controller must outlive the panels.
  LevelController* g = &game;
  PanelParts parts;

  GameObject& pause = dialog_card(canvas, "PausePanel", {560.0f, 360.0f}, "Paused");
  pause.add<Animator>();
  // The level number is turned into text once, while the panel is built, whereas the coin balance
  // below is kept current by its readout.
  fact_row(pause, 0, "Level", "LevelNumber", std::to_string(MainMenu::LevelNumber));
  pause.add<CoinsReadout>().text = &fact_row(pause, 1, "Coins", "Balance", "");
  back_step(accent_button(ui_button(pause, "Resume", "Resume", button_row(1, 0.0f, {300.0f, 60.0f}), "Resume", [g] { g->Resume(); })));
  restart_levels_and_home(pause, g);
  parts.pause = &pause;

  GameObject& complete = dialog_card(canvas, "CompletePanel", {560.0f, 420.0f}, "Level Complete");
  // The reward line sits where fact row 0 would go, so the balance and distance take rows 1 and 2.
  // Its amount and the balance's count-up below share one constant, which keeps the two in
  // agreement.
  Text& reward = ui_text(complete, "Reward", "Reward +" + std::to_string(money::kFinishReward), box({0.5f, 1.0f}, {480.0f, 40.0f}, {0.0f, -84.0f - 20.0f}), 28);
  reward.color = kReward;
  reward.object().add<CountUp>();
  auto& done = complete.add<Complete>();
  done.CoinText = &fact_row(complete, 1, "Balance", "CoinText", "0");
  done.CoinText->object().add<CountUp>().by = money::kFinishReward;  // the balance rises by the reward
  done.Distance_ = &fact_row(complete, 2, "Distance", "Distance_", "");
  accent_button(ui_button(complete, "Next", "Next", button_row(1, 0.0f, {300.0f, 60.0f}), "Next", [g] { g->Next(); }));
  restart_levels_and_home(complete, g);
  parts.complete = &complete;

  // Both failure cards say the same title and why, under it, in the same place.
  GameObject& fail = dialog_card(canvas, "FailPanel", kFailCard, "Level Failed");
  reason_line(fail, "You drove into the water");
  fail.add<Fail>().CoinText = &fact_row(fail, 1, "Balance", "CoinText", "0");
  accent_button(ui_button(fail, "Restart", "Restart", button_row(1, 0.0f, {300.0f, 60.0f}), "Restart",
                          [g] { g->Restart(); }));
  outline_button(ui_button(fail, "home", "Menu", button_row(0, 0.0f, {230.0f, 56.0f}), "home", [g] { g->home(); }));
  parts.fail = &fail;

  GameObject& loading = ui_panel(canvas, "LoadingADPanel", fill(), {0.05f, 0.05f, 0.08f, 1.0f}, false);
  ui_text(loading, "Text", "Loading...", box({0.5f, 0.5f}, {400.0f, 80.0f}), 40);
  parts.loading = &loading;

  GameObject& failed = dialog_card(canvas, "Off Road Failed", kFailCard, "Level Failed");
  reason_line(failed, "You were off the road too long");
  failed.add<CoinsReadout>().text = &fact_row(failed, 1, "Balance", "Balance", "");
  accent_button(ui_button(failed, "Restart", "Restart", button_row(1, 0.0f, {300.0f, 60.0f}), "Restart",
                          [g] { g->Restart(); }));
  // With only two actions on this card, the menu button has the bottom row to itself, centred and
  // wider than in the three-button row.
  outline_button(ui_button(failed, "home", "Menu", button_row(0, 0.0f, {230.0f, 56.0f}), "home", [g] { g->home(); }));
  parts.off_road_failed = &failed;

  // Mid-screen under the HUD's cards and the mirror, over the dial, while the bus is off the road.
  GameObject& countdown = ui_panel(canvas, "TimerOffRoad", box({0.5f, 1.0f}, {320.0f, 100.0f}, {0.0f, -386.0f}),
                                   {0.7f, 0.12f, 0.1f, 0.9f}, false);
  ui_text(countdown, "Caption", "Back onto the road!", box({0.5f, 1.0f}, {300.0f, 30.0f}, {0.0f, -20.0f}), 22);
  auto& timer = countdown.add<TimerOffRoad>();
  // This label must be set before the shadow, which is created as a child of its object. Both
  // start with the same text.
  timer.timeText = &ui_text(countdown, "Time", "00:10", box({0.5f, 0.0f}, {300.0f, 60.0f}, {0.0f, 34.0f}), 40);
  // The shadow belongs to the time it shades.
  timer.timeText1 = &ui_text(timer.timeText->object(), "Time Shadow", "00:10", box({0.5f, 0.5f}, {300.0f, 60.0f}, {2.0f, -2.0f}), 40);
  timer.timeText1->color = {0.0f, 0.0f, 0.0f, 0.5f};
  // The timer needs the finished failure card here, which is why that card is built first.
  timer.FailedPnl = &failed;
  parts.off_road = &countdown;

  GameObject& early = ui_panel(canvas, "PickupFirst", box({0.5f, 0.68f}, {640.0f, 70.0f}), kDim, false);
  ui_text(early, "Text", "Pick up the passengers first", fill(), 32);
  parts.pickup_first = &early;
  return parts;
}

}  // namespace cb::scenes
