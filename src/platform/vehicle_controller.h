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
// - Speed limit: above max_speed there is no drive and the bus brakes down to the limit at
//   limit_decel (2.5 m/s²: 120 to 45 km/h in about 8 s, 70 to 45 in under 3 s), never below it;
//   the pedal brake still brakes harder. A new limit stops the drive from the next step on.
// - No drive at all while the engine is off, the handbrake is pulled, or the body's drag is at or
//   above parking_drag (the on-screen brake holds the bus with drag 0.8, the game parks it with
//   2.5 and releases it with 0.01); braking and coasting still work, and the drag slows the bus.
//   Without that cut, the body's drag d would hold a throttle of a at v = a / d (about 3.7 m/s for
//   a bus at 3 m/s² under the brake's 0.8): a held bus would creep off under throttle.
// - Steering: full lock asks for a yaw rate of v / min_turn_radius (an 11 m circle at walking
//   pace) but never more than max_lateral_accel / v: a bus corners at 4 m/s² at most, so full
//   lock gives 0.50 rad/s at 20 km/h and 0.32 rad/s at 45 km/h (the two meet at 24 km/h).
//   The steering follows a stick or the wheel at steer_rate per second.
// - Yaw inertia: the bus's yaw rate follows what the steering asks with a lag of yaw_lag (0.15 s)
//   while the turn builds up, and settles within yaw_settle (0.04 s) as the steering unwinds, as
//   the tyres pull the bus straight: no snap into a turn and no swing on after it.
// - Keys and on-screen arrows (DrivingInput::steer_digital) are only on or off, so for them the
//   lock is limited with speed (a held key turns the bus at key_lateral_accel at most: about a
//   45 m radius at 45 km/h, full lock at walking pace), winds on at key_steer_rate of that limit
//   per second and unwinds at key_return_rate: a 0.5 s tap at 40 km/h turns the bus by about 6.5°,
//   13 % of it after the key is let go; a held key takes a bend.
// - Lateral acceleration (yaw rate × v) leans the roll_parts (the body, not the collider nor the
//   wheels) by roll_per_accel per m/s² towards the outside of the turn, at most max_roll.
// - A solid hit at bump_min_speed or more fires the bump once per contact: bump_sound plays,
//   bumps() counts up (the camera shakes on it) and the bus rebounds away from what it hit at
//   rebound_share of the impact speed (at most rebound_max_speed); it can always back off again.
// - A kinematic body is held by whoever moves it: the controller zeroes its velocity and waits.

#include "platform/component.h"
#include "platform/input.h"
#include "platform/process_state.h"
#include "platform/vehicle_hooks.h"

#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace cb {

class GameObject;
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
  SoundSource* bump_sound = nullptr;          ///< played at each hit, louder the harder
  /// Children that lean with the body roll (the shell and what is fixed to it), set before start.
  std::vector<GameObject*> roll_parts;

  // --- tuning ---
  float brake_decel = 7.0f;         ///< m/s² at full brake (and with the handbrake)
  float coast_decel = 0.4f;         ///< m/s² with no pedal pressed (rolling resistance)
  float reverse_max_speed = 20.0f;  ///< km/h, also limited by max_speed
  float limit_decel = 2.5f;         ///< m/s² the bus brakes at while above max_speed
  float min_turn_radius = 11.0f;    ///< m, at full lock and low speed
  float max_lateral_accel = 4.0f;   ///< m/s², the most full lock asks at speed
  float max_yaw_rate = 0.6f;        ///< rad/s at full lock
  float steer_rate = 2.0f;          ///< how fast the steering follows a stick or wheel, per second
  float yaw_lag = 0.15f;            ///< s, how the yaw rate lags the steering into a turn
  float yaw_settle = 0.04f;         ///< s, how it settles as the steering unwinds
  float parking_drag = 0.5f;        ///< body drag at or above this cuts the drive
  float key_lateral_accel = 3.5f;   ///< m/s², the most a held steering key asks at speed
  float key_steer_rate = 6.0f;      ///< share of the key's lock wound on per second
  float key_return_rate = 10.0f;    ///< how fast key steering unwinds, per second
  float roll_per_accel = 0.012f;    ///< rad of body lean per m/s² of lateral acceleration
  float max_roll = 0.05f;           ///< rad, the most the body leans
  float roll_lag = 0.25f;           ///< s, how the lean follows the lateral acceleration
  float bump_min_speed = 1.5f;      ///< m/s; slower touches make no bump
  float bump_full_speed = 12.0f;    ///< m/s of impact that makes a full-strength bump
  float rebound_share = 0.2f;       ///< share of the impact speed the bus rebounds with
  float rebound_max_speed = 2.0f;   ///< m/s, the fastest rebound
  float idle_volume = 0.35f;        ///< engine sound volume when standing
  float idle_pitch = 0.8f;          ///< engine sound pitch when standing
  float top_pitch = 2.0f;           ///< engine sound pitch at max_speed

  /// Speed over the ground in km/h, forwards or backwards.
  float speed_kmh() const;
  /// Signed speed along the heading in m/s (negative when reversing).
  float forward_speed() const;
  /// The steering position in use, -1..1 (lags the input by steer_rate).
  float steering() const { return steer_; }
  /// The yaw rate in use, rad/s (positive turns towards +x from +z).
  float yaw_rate() const { return yaw_rate_; }
  /// Sideways acceleration of the turn, m/s² (yaw rate × forward speed).
  float lateral_accel() const { return yaw_rate_ * v_; }
  /// The body's lean in use, rad (positive leans to the bus's left, out of a right turn).
  float roll() const { return roll_; }
  /// Hits that made a bump so far, and the strength 0..1 of the last one.
  std::uint32_t bumps() const { return bumps_; }
  float last_bump() const { return last_bump_; }
  /// The dashboard text for the current speed, e.g. "45\nKMH".
  std::string speed_text() const;
  /// The dashboard text for `kmh`: nearest whole km/h (then doubled when asked) + "\nKMH", or
  /// km/h × 0.62 to the nearest whole mile + "\nMPH" (never doubled).
  static std::string format_speed(float kmh, SpeedUnits units, bool doubled);

  void on_update() override;
  void on_physics_step() override;
  void on_collision(GameObject& other) override;

 private:
  RigidBody* body() const;
  float drive_speed(float v, const DrivingInput& in, bool can_drive, float dt) const;
  /// The steering after one step of dt at forward speed v.
  float steer_step(float v, const DrivingInput& in, float dt) const;
  bool can_drive_now(const RigidBody& b) const;
  /// The yaw rate full lock asks for at forward speed v.
  float full_lock_yaw_rate(float v) const;
  void update_engine_sound(float v);
  void lean_body(float dt);

  struct RestPose {
    glm::vec3 position;
    glm::quat rotation;
  };
  std::vector<RestPose> rest_;  // roll_parts as built, taken at the first lean
  float steer_ = 0.0f;
  float yaw_rate_ = 0.0f;
  float v_ = 0.0f;           // forward speed after the last step
  glm::vec3 sent_{0.0f};     // the velocity the last step gave the body
  float roll_ = 0.0f;
  float applied_roll_ = 0.0f;  // the lean the roll_parts show
  float impact_ = 0.0f;      // > 0: a hit at this speed waits for the next step's rebound
  std::uint32_t bumps_ = 0;
  float last_bump_ = 0.0f;
  float boost_left_ = 0.0f;
  float boost_extra_ = 0.0f;
};
CITYBUS_PROCESS_RESET(VehicleController, [] { VehicleController::mobile_control_type = 0; });

}  // namespace cb
