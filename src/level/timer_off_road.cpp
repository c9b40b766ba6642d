/*
 * Counts down in game time, shows the remainder on two labels, then opens the fail panel and stops
 * time.
 */
#include "level/timer_off_road.h"

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/ui.h"

#include <cmath>
#include <cstdio>

namespace cb {

std::string TimerOffRoad::format(float t) {
  // The added second rounds the display up: 9.5 shows 00:10, and 59.5 shows 01:00.
  t += 1.0f;
  const int minutes = static_cast<int>(std::floor(t / 60.0f));
  const int seconds = static_cast<int>(std::floor(std::fmod(t, 60.0f)));
  char text[32];
  std::snprintf(text, sizeof text, "%02d:%02d", minutes, seconds);
  return text;
}

void TimerOffRoad::on_start() { timerIsRunning = true; }

void TimerOffRoad::on_update() {
  if (!timerIsRunning) return;
  // The update that crosses zero still draws 00:00; the failure follows on the next one.
  if (timeRemaining > 0.0f) {
    timeRemaining -= static_cast<float>(engine().time().delta);
    DisplayTime(timeRemaining);
    return;
  }
  if (FailedPnl) FailedPnl->set_active(true);
  engine().time().time_scale = 0.0;
  debug_log("Time has run out!");
  timeRemaining = 0.0f;
  // Keeps the ending from running twice.
  timerIsRunning = false;
}

void TimerOffRoad::DisplayTime(float t) {
  const std::string text = format(t);
  if (timeText) timeText->text = text;
  if (timeText1) timeText1->text = text;
}

}  // namespace cb
