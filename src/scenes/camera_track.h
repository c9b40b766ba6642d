#pragma once
// The animation of a scripted camera: moves `camera` through `eyes`, always looking at the
// matching point of `targets`, over `seconds` of real time, and holds the last pose after that.
// With an `animator` it moves only while that animator is enabled (the road-block camera waits
// for its cue); without one it moves from the moment its object is shown. Real time, because the
// sequences it plays for are real-time sequences.

#include "platform/component.h"

#include <glm/glm.hpp>

#include <vector>

namespace cb {

class Animator;
class GameObject;

namespace scenes {

class CameraTrack : public Behaviour {
 public:
  GameObject* camera = nullptr;
  Animator* animator = nullptr;
  std::vector<glm::vec3> eyes;     ///< world positions, in order
  std::vector<glm::vec3> targets;  ///< what the camera looks at, one per eye
  double seconds = 10.0;

  /// Real seconds it has moved so far.
  double elapsed() const { return elapsed_; }

  void on_enabled() override;
  void on_update() override;

 private:
  void pose(double fraction);
  double elapsed_ = 0.0;
};

}  // namespace scenes
}  // namespace cb
