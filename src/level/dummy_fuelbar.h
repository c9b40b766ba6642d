#pragma once
// The fuel panel's gauge. It opens at the driving gauge's last fill and, for each refill request
// the running level controller has raised (full, half, quarter), rises by 0.01 a frame until it
// reaches the request's mark, then clears the request. A request whose mark is already passed is
// cleared without movement.

#include "platform/component.h"

namespace cb {

class Image;

class dummyfuelbar : public Behaviour {
 public:
  /// How far the gauge rises each frame while a request is pending.
  static constexpr float kRisePerFrame = 0.01f;

  Image* healthBar = nullptr;  ///< the gauge: its own image, found whenever it becomes active

  void on_enabled() override;
  void on_update() override;

  /// The fill the gauge shows now.
  float fill() const { return fill_; }

 private:
  void show(float fill);
  float fill_ = 0.0f;
};

}  // namespace cb
