#include "platform/vehicle_controller.h"

#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/object.h"
#include "platform/physics.h"
#include "platform/ui.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace cb {

namespace {
constexpr float kKmhPerMs = 3.6f;
// Below this forward speed (m/s) the bus counts as standing: the brake pedal then reverses.
constexpr float kStandstill = 0.3f;

// Moves v towards zero by at most `amount`, never past it.
float towards_zero(float v, float amount) {
  if (v > 0.0f) return std::max(0.0f, v - amount);
  return std::min(0.0f, v + amount);
}

// Heading angle about +y of a direction; 0 faces +z, positive turns towards +x.
float heading_of(const glm::vec3& forward) { return std::atan2(forward.x, forward.z); }

glm::vec3 heading_dir(float yaw) { return {std::sin(yaw), 0.0f, std::cos(yaw)}; }
}  // namespace

RigidBody* VehicleController::body() const { return object().get<RigidBody>(); }

float VehicleController::forward_speed() const {
  const RigidBody* b = body();
  if (!b) return 0.0f;
  return glm::dot(b->velocity, heading_dir(heading_of(object().forward())));
}

float VehicleController::speed_kmh() const {
  const RigidBody* b = body();
  if (!b) return 0.0f;
  return glm::length(glm::vec2(b->velocity.x, b->velocity.z)) * kKmhPerMs;
}

std::string VehicleController::format_speed(float kmh, SpeedUnits units, bool doubled) {
  kmh = std::max(0.0f, kmh);
  if (units == SpeedUnits::Miles) return std::to_string(std::lround(kmh * kMilesPerKm)) + "\nMPH";
  long shown = std::lround(kmh);
  if (doubled) shown *= 2;
  return std::to_string(shown) + "\nKMH";
}

std::string VehicleController::speed_text() const {
  const bool doubled = VehicleHooks::speed_doubled && VehicleHooks::speed_doubled();
  return format_speed(speed_kmh(), units, doubled);
}

void VehicleController::on_update() {
  if (speed_label) speed_label->text = speed_text();
  lean_body(static_cast<float>(engine().time().delta));
}

// The body leans out of the turn about the bus's long axis, from the ground up; the wheels and
// the collider stay as they are.
void VehicleController::lean_body(float dt) {
  if (roll_parts.empty()) return;
  const float wanted = std::clamp(lateral_accel() * roll_per_accel, -max_roll, max_roll);
  roll_ += (wanted - roll_) * (1.0f - std::exp(-dt / std::max(1e-3f, roll_lag)));
  if (rest_.size() != roll_parts.size()) {  // taken upright, before the first lean
    rest_.clear();
    for (GameObject* part : roll_parts)
      rest_.push_back(part ? RestPose{part->local_position(), part->local_rotation()} : RestPose{{}, {}});
  }
  if (std::abs(roll_ - applied_roll_) < 1e-5f) return;  // upright and still: nothing to move
  applied_roll_ = roll_;
  // A right turn (positive yaw rate) throws the body to the left: its top turns about +z to -x.
  const glm::quat lean = glm::angleAxis(roll_, glm::vec3(0.0f, 0.0f, 1.0f));
  for (std::size_t i = 0; i < roll_parts.size(); ++i) {
    if (!roll_parts[i]) continue;
    roll_parts[i]->set_local_position(lean * rest_[i].position);
    roll_parts[i]->set_local_rotation(lean * rest_[i].rotation);
  }
}

// New forward speed after the pedals for one step, before the speed limit.
float VehicleController::drive_speed(float v, const DrivingInput& in, bool can_drive, float dt) const {
  const float throttle = std::clamp(in.throttle, 0.0f, 1.0f);
  const float brake = std::clamp(in.brake, 0.0f, 1.0f);
  const float boost = boost_left_ > 0.0f ? 1.0f + boost_extra_ : 1.0f;
  const float accel = std::max(0.0f, engine_torque) * kAccelPerTorque * std::max(0.0f, torque_scale) * boost;

  if (in.handbrake) return towards_zero(v, brake_decel * dt);
  if (v > kStandstill) {  // rolling forwards: throttle drives, brake slows
    if (brake > 0.0f) return towards_zero(v, brake * brake_decel * dt);
    if (throttle > 0.0f && can_drive) return v + throttle * accel * dt;
  } else if (v < -kStandstill) {  // rolling backwards: the brake pedal drives, throttle slows
    if (throttle > 0.0f) return towards_zero(v, throttle * brake_decel * dt);
    if (brake > 0.0f && can_drive) return v - brake * accel * dt;
  } else {  // standing: the stronger pedal picks the direction
    if (can_drive && throttle > brake) return v + throttle * accel * dt;
    if (can_drive && brake > throttle) return v - brake * accel * dt;
    if (brake > 0.0f) return towards_zero(v, brake * brake_decel * dt);
  }
  return towards_zero(v, coast_decel * dt);
}

void VehicleController::on_physics_step() {
  RigidBody* b = body();
  if (!b) return;
  if (b->kinematic) {
    b->velocity = glm::vec3(0.0f);
    b->angular_velocity = glm::vec3(0.0f);
    yaw_rate_ = v_ = 0.0f;  // held still: no turn to carry on with, and the body settles upright
    impact_ = 0.0f;
    return;
  }
  const float dt = static_cast<float>(engine().time().fixed_delta);
  const DrivingInput& in = player_input ? engine().input() : input;

  float yaw = heading_of(object().forward());
  float v = glm::dot(b->velocity, heading_dir(yaw));

  const float top = effective_max_speed() / kKmhPerMs;
  const float reverse_top = std::min(std::max(0.0f, reverse_max_speed) / kKmhPerMs, top);
  if (impact_ > 0.0f) {
    // Thrown back off what the bus ran into; the pedals take over again next step.
    v = (v_ >= 0.0f ? -1.0f : 1.0f) * std::min(rebound_max_speed, rebound_share * impact_);
    impact_ = 0.0f;
  } else {
    const float before = v;
    const bool over = v > top || v < -reverse_top;
    v = drive_speed(v, in, can_drive_now(*b) && !over, dt);
    // Over the limit the bus brakes down to it (harder only under the pedal), never below it.
    if (before > top) v = std::max(top, std::min(v, before - limit_decel * dt));
    else if (before < -reverse_top) v = std::min(-reverse_top, std::max(v, before + limit_decel * dt));
    else v = std::clamp(v, -reverse_top, top);
  }

  // Steering, then the yaw rate following it with the body's inertia.
  steer_ = steer_step(v, in, dt);
  const float asked = steer_ * full_lock_yaw_rate(v);
  const bool building = std::abs(asked) > std::abs(yaw_rate_) && asked * yaw_rate_ >= 0.0f;
  const float lag = std::max(1e-3f, building ? yaw_lag : yaw_settle);
  yaw_rate_ += (asked - yaw_rate_) * (1.0f - std::exp(-dt / lag));
  yaw += yaw_rate_ * dt;
  v_ = v;

  object().set_rotation(glm::angleAxis(yaw, glm::vec3(0.0f, 1.0f, 0.0f)));
  const float vertical = b->use_gravity ? b->velocity.y : 0.0f;
  b->velocity = heading_dir(yaw) * v + glm::vec3(0.0f, vertical, 0.0f);
  b->angular_velocity = glm::vec3(0.0f);
  sent_ = b->velocity;

  update_engine_sound(v);
  if (boost_left_ > 0.0f) boost_left_ = std::max(0.0f, boost_left_ - dt);
}

bool VehicleController::can_drive_now(const RigidBody& b) const { return engine_running && b.drag < parking_drag; }

float VehicleController::full_lock_yaw_rate(float v) const {
  const float speed = std::abs(v);
  const float rate = std::min({speed / std::max(0.1f, min_turn_radius), max_lateral_accel / std::max(speed, 0.1f),
                               max_yaw_rate});
  return v < 0.0f ? -rate : rate;
}

// The physics took away the velocity that pointed into what the bus touched: that is the impact.
void VehicleController::on_collision(GameObject& /*other*/) {
  const RigidBody* b = body();
  if (!b || b->kinematic) return;
  const float dt = static_cast<float>(engine().time().fixed_delta);
  const glm::vec3 free = sent_ * std::max(0.0f, 1.0f - b->drag * dt);  // what the drag alone leaves
  const float impact = glm::length(glm::vec2(free.x - b->velocity.x, free.z - b->velocity.z));
  if (impact < bump_min_speed) return;
  impact_ = std::max(impact_, impact);
  ++bumps_;
  last_bump_ = std::clamp(impact / std::max(bump_min_speed, bump_full_speed), 0.0f, 1.0f);
  if (bump_sound) {
    bump_sound->volume = 0.35f + 0.65f * last_bump_;
    bump_sound->play();
  }
}

void VehicleController::boost(float seconds, float extra) {
  boost_left_ = std::max(0.0f, seconds);
  boost_extra_ = std::max(0.0f, extra);
}

float VehicleController::effective_max_speed() const {
  const float limit = std::max(0.0f, max_speed);
  if (limit <= scale_above_kmh || top_speed_scale <= 1.0f) return limit;
  return std::max(limit, std::min(limit * top_speed_scale, scaled_limit_cap));
}

float VehicleController::steer_step(float v, const DrivingInput& in, float dt) const {
  float target = std::clamp(in.steer, -1.0f, 1.0f);
  // Handling upgrades scale how fast the wheel turns, for keys and sticks alike.
  const float scale = std::max(0.0f, steer_scale);
  if (!in.steer_digital) return steer_ + std::clamp(target - steer_, -steer_rate * scale * dt, steer_rate * scale * dt);
  // The yaw rate full lock gives at this speed, and the share of it a held key may use.
  const float speed = std::abs(v);
  const float full = std::abs(full_lock_yaw_rate(v));
  const float limit = full > 1e-4f ? std::clamp(key_lateral_accel / std::max(speed, 0.1f) / full, 0.0f, 1.0f) : 1.0f;
  target *= limit;
  const bool winding_on = std::abs(target) > std::abs(steer_) && target * steer_ >= 0.0f;
  const float rate = (winding_on ? key_steer_rate * std::max(limit, 0.05f) : key_return_rate) * scale;
  return steer_ + std::clamp(target - steer_, -rate * dt, rate * dt);
}

void VehicleController::update_engine_sound(float v) {
  if (!engine_sound) return;
  if (VehicleHooks::engine_sound_allowed && !VehicleHooks::engine_sound_allowed()) return;
  const float top = std::max(1.0f, max_speed) / kKmhPerMs;
  const float ratio = std::clamp(std::abs(v) / top, 0.0f, 1.0f);
  engine_sound->volume = engine_running ? idle_volume + (1.0f - idle_volume) * ratio : 0.0f;
  engine_sound->pitch = idle_pitch + (top_pitch - idle_pitch) * ratio;
}

}  // namespace cb
