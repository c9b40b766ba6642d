#pragma once
// A sea that never stops: the main texture of the object's own material drifts by the real time
// since the game started, so it keeps moving while the game is paused.

#include "platform/component.h"

namespace cb {

class MeshRenderer;

class LivingOcean : public Behaviour {
 public:
  float scrollSpeedX = 0.1f;  ///< texture offset per second of real time, across
  float scrollSpeedY = 0.1f;  ///< texture offset per second of real time, along
  /// The object's own mesh renderer, found when the scene starts.
  MeshRenderer* meshRenderer = nullptr;

  void on_start() override;
  void on_update() override;
};

}  // namespace cb
