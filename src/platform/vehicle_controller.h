#pragma once
// The drivable bus: an arcade model that turns the driving inputs into the velocity of the bus's
// rigid body. It only ever writes the body's velocity (and keeps the bus upright), so the body's
// drag is what holds the bus at a stop and releases it again.
//
// Model, one physics step of dt:
// - Forward speed v is the body's velocity along the bus's heading; sideways velocity is dropped
//   (no drift), and so is vertical velocity unless the body uses gravity.
// - Throttle accelerates by engine_torque * kAccelPerTorque (700..1200 gives 2.0..3.4 m/s²).
//   The brake slows the bus at brake_decel; once stopped, the brake drives it backwards up to
//   reverse_max_speed. With no pedal pressed the bus coasts and slows at coast_decel.
// - Speed limit: after the pedals, v is clamped to [-reverse limit, max_speed] in the same step,
//   so a lowered max_speed holds from the next physics step on, however fast the bus was going.
// - No drive at all while the engine is off, the handbrake is pulled, or the body's drag is at or
//   above parking_drag (the on-screen brake holds the bus with drag 0.8, the game parks it with
//   2.5 and releases it with 0.01); braking and coasting still work, and the drag slows the bus.
//   Without that cut, the body's drag d would hold a throttle of a at v = a / d (about 3.7 m/s for
//   a bus at 3 m/s² under the brake's 0.8): a held bus would creep off under throttle.
// - Steering: yaw rate = steer * v / min_turn_radius, at most max_yaw_rate, so the bus turns on an
//   11 m radius at walking pace and on a wider one as it speeds up (the limit is reached at 28 km/h).
//   The steering follows the input at steer_rate per second.
// - Keys and on-screen arrows (DrivingInput::steer_digital) are only on or off, so for them the
//   lock is limited with speed (a held key turns the bus at key_lateral_accel at most: about a
//   45 m radius at 45 km/h, full lock at walking pace), winds on at key_steer_rate of that limit
//   per second and unwinds at key_return_rate: a tap nudges the bus, a held key takes a bend.
//   A stick or the on-screen wheel keeps its analogue control.
// - A kinematic body is held by whoever moves it: the controller zeroes its velocity and waits.

#include "platform/component.h"
#include "platform/input.h"
#include "platform/process_state.h"
#include "platform/vehicle_hooks.h"

#include <string>

namespace cb {

class RigidBody;
class SoundSource;
class Text;

/// How the dashboard shows the speed.
enum class SpeedUnits { Kilometres, Miles };

class VehicleController : public Behaviour {
 public:
  /// Acceleration in m/s² per unit of engine torque.
  static constexpr float kAccelPerTorque = 1.0f / 350.0f;
  /// Miles per kilometre as the dashboard rounds it.
  static constexpr float kMilesPerKm = 0.62f;

  // --- set by the game ---
  float max_speed = 45.0f;        ///< km/h; the bus never goes faster
  float engine_torque = 700.0f;   ///< drive strength (see kAccelPerTorque)
  bool engine_running = true;     ///< false: no drive, the bus only coasts and brakes
  /// On-screen control scheme for every bus: 2 steering wheel, 0 touch buttons.
  static inline int mobile_control_type = 0;

  // --- tuning the game may raise (1 and 0 drive as tuned below) ---
  float torque_scale = 1.0f;       ///< multiplies the drive from engine_torque
  float top_speed_scale = 1.0f;    ///< multiplies limits above scale_above_kmh ...
  float scale_above_kmh = 0.0f;    ///< ... (a limit at or below it holds exactly)
  float scaled_limit_cap = 1e9f;   ///< km/h a scaled limit never exceeds
  float steer_scale = 1.0f;        ///< multiplies steer_rate
  /// Extra drive for a while: `extra` more of the acceleration (0.3: 30 % more) for `seconds`.
  void boost(float seconds, float extra);
  bool boosting() const { return boost_left_ > 0.0f; }
  /// The limit the bus holds now: max_speed as scaled (see top_speed_scale).
  float effective_max_speed() const;

  // --- input ---
  bool player_input = true;  ///< read engine().input(); false: read `input` below
  DrivingInput input;        ///< the inputs used when player_input is false (traffic, tests)

  // --- dashboard and sound (optional) ---
  SpeedUnits units = SpeedUnits::Kilometres;  ///< units of speed_text()
  Text* speed_label = nullptr;                ///< set to speed_text() every frame
  SoundSource* engine_sound = nullptr;        ///< volume and pitch follow the speed

  // --- tuning ---
  float brake_decel = 7.0f;         ///< m/s² at full brake (and with the handbrake)
  float coast_decel = 0.4f;         ///< m/s² with no pedal pressed (rolling resistance)
  float reverse_max_speed = 20.0f;  ///< km/h, also limited by max_speed
  float min_turn_radius = 11.0f;    ///< m, at full lock and low speed
  float max_yaw_rate = 0.7f;        ///< rad/s at full lock
  float steer_rate = 3.0f;          ///< how fast the steering follows the input, per second
  float parking_drag = 0.5f;        ///< body drag at or above this cuts the drive
  float key_lateral_accel = 3.5f;   ///< m/s², the most a held steering key asks at speed
  float key_steer_rate = 1.25f;     ///< share of the key's lock wound on per second
  float key_return_rate = 3.0f;     ///< how fast key steering unwinds, per second
  float idle_volume = 0.35f;        ///< engine sound volume when standing
  float idle_pitch = 0.8f;          ///< engine sound pitch when standing
  float top_pitch = 2.0f;           ///< engine sound pitch at max_speed

  /// Speed over the ground in km/h, forwards or backwards.
  float speed_kmh() const;
  /// Signed speed along the heading in m/s (negative when reversing).
  float forward_speed() const;
  /// The steering position in use, -1..1 (lags the input by steer_rate).
  float steering() const { return steer_; }
  /// The dashboard text for the current speed, e.g. "45\nKMH".
  std::string speed_text() const;
  /// The dashboard text for `kmh`: nearest whole km/h (then doubled when asked) + "\nKMH", or
  /// km/h × 0.62 to the nearest whole mile + "\nMPH" (never doubled).
  static std::string format_speed(float kmh, SpeedUnits units, bool doubled);

  void on_update() override;
  void on_physics_step() override;

 private:
  RigidBody* body() const;
  float drive_speed(float v, const DrivingInput& in, bool can_drive, float dt) const;
  /// The steering after one step of dt at forward speed v.
  float steer_step(float v, const DrivingInput& in, float dt) const;
  void update_engine_sound(float v);

  float steer_ = 0.0f;
  float boost_left_ = 0.0f;
  float boost_extra_ = 0.0f;
};
CITYBUS_PROCESS_RESET(VehicleController, [] { VehicleController::mobile_control_type = 0; });

}  // namespace cb
