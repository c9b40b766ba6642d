#pragma once
// A river or a harbour that flows with the game: the texture "_MainTex" of the object's own
// material slides along by the game time, so it stands still while the game is paused.

#include "platform/component.h"

namespace cb {

class MeshRenderer;

class Scrollwater : public Behaviour {
 public:
  float scrollSpeed = 0.5f;  ///< texture offset per second of game time, along
  /// The object's own renderer, found when the scene starts.
  MeshRenderer* rend = nullptr;

  void on_start() override;
  void on_update() override;
};

}  // namespace cb
