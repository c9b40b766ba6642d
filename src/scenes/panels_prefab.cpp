#include "scenes/panels_prefab.h"

#include "level/complete.h"
#include "level/fail.h"
#include "level/level_controller.h"
#include "level/timer_off_road.h"
#include "platform/animator.h"
#include "platform/object.h"
#include "scenes/ui_kit.h"

namespace cb::scenes {

namespace {

constexpr glm::vec4 kDim{0.0f, 0.0f, 0.0f, 0.7f};
constexpr glm::vec2 kButton{220.0f, 64.0f};

void restart_and_home(GameObject& panel, LevelController* g, float y) {
  ui_button(panel, "Restart", "Restart", box({0.38f, y}, kButton), "Restart", [g] { g->Restart(); });
  ui_button(panel, "home", "Menu", box({0.62f, y}, kButton), "home", [g] { g->home(); });
}

// Restart, the level list and the menu in one row.
void restart_levels_and_home(GameObject& panel, LevelController* g, float y) {
  ui_button(panel, "Restart", "Restart", box({0.3f, y}, kButton), "Restart", [g] { g->Restart(); });
  ui_button(panel, "Levels", "Levels", box({0.5f, y}, kButton), "Levels", [g] { g->Levels(); });
  ui_button(panel, "home", "Menu", box({0.7f, y}, kButton), "home", [g] { g->home(); });
}

}  // namespace

PanelParts build_panels(GameObject& canvas, LevelController& game) {
  LevelController* g = &game;
  PanelParts parts;

  GameObject& pause = ui_panel(canvas, "PausePanel", fill(), kDim, false);
  pause.add<Animator>();
  ui_text(pause, "Title", "Paused", box({0.5f, 0.72f}, {400.0f, 80.0f}), 48);
  ui_button(pause, "Resume", "Resume", box({0.5f, 0.5f}, kButton), "Resume", [g] { g->Resume(); });
  restart_levels_and_home(pause, g, 0.35f);
  parts.pause = &pause;

  GameObject& complete = ui_panel(canvas, "CompletePanel", fill(), kDim, false);
  ui_text(complete, "Title", "Level Complete", box({0.5f, 0.78f}, {600.0f, 80.0f}), 48);
  auto& done = complete.add<Complete>();
  done.CoinText = &ui_text(complete, "CoinText", "0", box({0.5f, 0.62f}, {300.0f, 50.0f}), 32);
  done.Distance_ = &ui_text(complete, "Distance_", "", box({0.5f, 0.54f}, {300.0f, 50.0f}), 32);
  ui_button(complete, "Next", "Next", box({0.5f, 0.4f}, kButton), "Next", [g] { g->Next(); });
  restart_levels_and_home(complete, g, 0.25f);
  parts.complete = &complete;

  GameObject& fail = ui_panel(canvas, "FailPanel", fill(), kDim, false);
  ui_text(fail, "Title", "Level Failed", box({0.5f, 0.72f}, {600.0f, 80.0f}), 48);
  fail.add<Fail>().CoinText = &ui_text(fail, "CoinText", "0", box({0.5f, 0.56f}, {300.0f, 50.0f}), 32);
  restart_and_home(fail, g, 0.35f);
  parts.fail = &fail;

  GameObject& loading = ui_panel(canvas, "LoadingADPanel", fill(), {0.05f, 0.05f, 0.08f, 1.0f}, false);
  ui_text(loading, "Text", "Loading...", box({0.5f, 0.5f}, {400.0f, 80.0f}), 40);
  parts.loading = &loading;

  GameObject& failed = ui_panel(canvas, "Off Road Failed", fill(), kDim, false);
  ui_text(failed, "Title", "Off the road too long", box({0.5f, 0.7f}, {800.0f, 80.0f}), 40);
  restart_and_home(failed, g, 0.4f);
  parts.off_road_failed = &failed;

  GameObject& countdown = ui_panel(canvas, "TimerOffRoad", box({0.5f, 0.8f}, {300.0f, 90.0f}), kDim, false);
  auto& timer = countdown.add<TimerOffRoad>();
  timer.timeText = &ui_text(countdown, "Time", "00:10", fill(), 44);
  timer.timeText1 = &ui_text(countdown, "Time Shadow", "00:10", box({0.5f, 0.5f}, {300.0f, 90.0f}, {2.0f, -2.0f}), 44);
  timer.FailedPnl = &failed;
  parts.off_road = &countdown;

  GameObject& early = ui_panel(canvas, "PickupFirst", box({0.5f, 0.68f}, {640.0f, 70.0f}), kDim, false);
  ui_text(early, "Text", "Pick up the passengers first", fill(), 32);
  parts.pickup_first = &early;
  return parts;
}

}  // namespace cb::scenes
