#pragma once
// The player's driving inputs, written by the front end (keyboard, gamepad, on-screen controls)
// or by the autoplay driver, read by the vehicle each physics step.

namespace cb {

struct DrivingInput {
  float throttle = 0.0f;  ///< 0..1
  float brake = 0.0f;     ///< 0..1; also reverses once stopped
  float steer = 0.0f;     ///< -1 (left) .. 1 (right)
  /// The steering is on or off (keys, on-screen arrows), not a stick or wheel: the bus eases it
  /// on and limits it with speed so a held key keeps the bus in its lane.
  bool steer_digital = false;
  bool handbrake = false;
  bool horn = false;
  void clear() { *this = DrivingInput{}; }
};

}  // namespace cb
