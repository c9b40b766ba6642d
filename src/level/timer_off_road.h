#pragma once
// The off-road countdown: from its first active frame it counts its time down in game time and
// shows it as minutes and seconds in two labels; when it runs out it shows its failure panel and
// freezes the game (time scale 0). It holds its value while its object is inactive and never
// starts again within a scene.

#include "platform/component.h"

#include <string>

namespace cb {

class GameObject;
class Text;

class TimerOffRoad : public Behaviour {
 public:
  float timeRemaining = 10.0f;  ///< seconds left
  bool timerIsRunning = false;
  Text* timeText = nullptr;
  Text* timeText1 = nullptr;
  GameObject* FailedPnl = nullptr;

  void on_start() override;
  void on_update() override;

  /// "MM:SS" for `t` seconds left: the shown time is t + 1, so the last second shows 00:01.
  static std::string format(float t);

 private:
  void DisplayTime(float t);
};

}  // namespace cb
