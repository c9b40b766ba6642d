#pragma once
// What the HUD shows while one of mode two's scripted views plays (the road block, the flight,
// the level-three opening): a one-line caption saying what the player is watching and, after the
// first 2 s, a Skip button. The HUD controls that cannot be used then (cabin, camera view,
// gauges) are hidden for the view and come back as they were. It only reads the sequences'
// state; Skip asks the level controller to end the view.

#include "platform/component.h"

#include <vector>

namespace cb {
class GameObject;
class Mode_Two;
class Text;
}  // namespace cb

namespace cb::scenes {

class SequenceView : public Behaviour {
 public:
  /// Seconds of a view before Skip is offered.
  static constexpr double kSkipAfter = 2.0;

  enum class View { None, RoadBlock, Flight, Opening };
  /// The caption of a view; empty for none.
  static const char* caption_for(View view);

  Mode_Two* game = nullptr;
  Text* caption = nullptr;                 ///< its parent is the caption card
  GameObject* skip = nullptr;              ///< the Skip button
  std::vector<GameObject*> hidden_during;  ///< HUD parts put away while a view plays

  /// The view playing now.
  View playing() const;

  void on_update() override;

 private:
  void begin();
  void end();
  View shown_ = View::None;
  double since_ = 0.0;
  std::vector<bool> were_active_;
};

}  // namespace cb::scenes
