#pragma once
// The player's driving inputs, written by the front end (keyboard, gamepad, on-screen controls)
// or by the autoplay driver, read by the vehicle each physics step.

namespace cb {

struct DrivingInput {
  float throttle = 0.0f;  ///< 0..1
  float brake = 0.0f;     ///< 0..1; also reverses once stopped
  float steer = 0.0f;     ///< -1 (left) .. 1 (right)
  bool handbrake = false;
  bool horn = false;
  void clear() { *this = DrivingInput{}; }
};

}  // namespace cb
