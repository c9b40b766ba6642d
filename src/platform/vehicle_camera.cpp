#include "platform/vehicle_camera.h"

#include "platform/engine.h"

#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace cb {

namespace {
constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};

CameraView following(CameraView v) {
  switch (v) {
    case CameraView::Chase: return CameraView::Top;
    case CameraView::Top: return CameraView::Hood;
    case CameraView::Hood: return CameraView::Wheel;
    case CameraView::Wheel: return CameraView::Fixed;
    case CameraView::Fixed: return CameraView::Cinematic;
    case CameraView::Cinematic: return CameraView::Chase;
  }
  return CameraView::Chase;
}

// The target's heading, level: the camera stays level whatever the target does.
glm::vec3 level_forward(const GameObject& t) {
  glm::vec3 fwd = t.forward();
  fwd.y = 0.0f;
  return glm::length(fwd) > 1e-4f ? glm::normalize(fwd) : glm::vec3(0.0f, 0.0f, 1.0f);
}

float yaw_of(const glm::vec3& fwd) { return std::atan2(fwd.x, fwd.z); }
glm::vec3 along_yaw(float yaw) { return {std::sin(yaw), 0.0f, std::cos(yaw)}; }

// `a` minus `b`, wrapped into [-pi, pi).
float angle_between(float a, float b) {
  const float two_pi = glm::two_pi<float>();
  float d = std::fmod(a - b + glm::pi<float>(), two_pi);
  if (d < 0.0f) d += two_pi;
  return d - glm::pi<float>();
}

// Share of a remaining gap closed in `dt` at `sharpness` per second.
float ease(float sharpness, float dt) { return 1.0f - std::exp(-sharpness * dt); }

// `value` eased towards `goal`, or at it at once.
float eased(float value, float goal, float sharpness, float dt, bool snap) {
  return snap ? goal : value + (goal - value) * ease(sharpness, dt);
}
}  // namespace

void VehicleCamera::next_view() { set_view(following(view_)); }

void VehicleCamera::set_view(CameraView v) {
  if (v == view_) return;
  view_ = v;
  if (GameObject* t = target(); t && v == CameraView::Cinematic) {
    // Start circling from where the camera is, so the cut is gentle.
    const glm::vec3 d = object().position() - t->position();
    orbit_angle_ = std::atan2(d.x, d.z);
  }
  fixed_placed_ = false;
  place(0.0f, true);
  if (VehicleHooks::camera_view_changed) VehicleHooks::camera_view_changed(v);
}

void VehicleCamera::on_start() { place(0.0f, true); }

void VehicleCamera::on_update() {
  const float dt = static_cast<float>(engine().time().delta);
  // The shake sits on top of the placed view: take last frame's off first, so easing never sees it.
  object().set_position(object().position() - shaken_);
  shaken_ = glm::vec3(0.0f);
  place(dt, false);
  if (shake_left_ <= 0.0f) return;
  shake_left_ = std::max(0.0f, shake_left_ - dt);
  shake_phase_ += dt;
  const float fade = shake_left_ / std::max(1e-3f, shake_seconds);
  const float amount = shake_metres * shake_strength_ * fade * fade;
  // Two unrelated wobbles, so the shake is not a plain line.
  shaken_ = amount * glm::vec3(std::sin(shake_phase_ * 71.0f), 0.6f * std::sin(shake_phase_ * 53.0f + 1.3f), 0.0f);
  shaken_ = glm::mat3_cast(object().rotation()) * shaken_;
  object().set_position(object().position() + shaken_);
}

void VehicleCamera::shake(float strength) {
  strength = std::clamp(strength, 0.0f, 1.0f);
  const float left_now = shake_strength_ * shake_left_ / std::max(1e-3f, shake_seconds);
  if (strength <= left_now) return;
  shake_strength_ = strength;
  shake_left_ = shake_seconds;
  shake_phase_ = 0.0f;
}

void VehicleCamera::look_at(const glm::vec3& point) {
  glm::vec3 dir = point - object().position();
  // A point at the camera gives no direction to normalize; the old rotation stays.
  if (glm::length(dir) < 1e-4f) return;
  dir = glm::normalize(dir);
  // Looking straight down needs another up vector; the target's forward keeps the top view aligned.
  glm::vec3 up = kUp;
  // Within about 2.6 degrees of vertical, kUp is nearly parallel to dir and cannot fix the roll.
  if (std::abs(glm::dot(dir, kUp)) > 0.999f) {
    GameObject* t = target();
    up = t ? t->forward() : glm::vec3(0.0f, 0.0f, 1.0f);
  }
  object().set_rotation(glm::quatLookAtLH(dir, up));
}

void VehicleCamera::place(float dt, bool snap) {
  GameObject* t = target();
  if (!t) return;
  sight_.refresh(object().scene(), t);
  const Aim a = aim(*t, dt, snap);
  object().set_position(keep_in_sight(a, dt, snap));
  if (a.level)
    object().set_rotation(glm::quatLookAtLH(a.heading, kUp));
  else
    look_at(a.look);
}

VehicleCamera::Aim VehicleCamera::aim(const GameObject& t, float dt, bool snap) {
  const glm::vec3 p = t.position();
  const glm::vec3 fwd = level_forward(t);
  const glm::vec3 right = glm::cross(kUp, fwd);
  auto seat = [&](const glm::vec3& o) { return p + right * o.x + kUp * o.y + fwd * o.z; };
  Aim a;
  a.look = p + kUp * look_height;
  a.pivot = a.look;
  switch (view_) {
    case CameraView::Chase: {
      // The boom swings after the heading at its full length, so on a bend the lens goes round
      // the target instead of cutting across the corner.
      const float yaw = yaw_of(fwd);
      chase_yaw_ = snap ? yaw : chase_yaw_ + angle_between(yaw, chase_yaw_) * ease(follow_sharpness, dt);
      a.lens = p - along_yaw(chase_yaw_) * chase_distance + kUp * chase_height;
      climb_when_crowded(a, dt, snap);
      break;
    }
    case CameraView::Top:
      a.lens = p + kUp * top_height;
      a.look = p;
      shelter_top_view(a, fwd, dt, snap);
      break;
    case CameraView::Hood:
    case CameraView::Wheel: {
      const glm::vec3& o = view_ == CameraView::Hood ? hood_offset : wheel_offset;
      a.lens = seat(o);
      a.pivot = p + kUp * o.y;  // the middle of the body at the seat's height
      a.level = true;
      a.heading = fwd;
      break;
    }
    case CameraView::Fixed:
      // A roadside camera ahead that watches the target go by, and is set up afresh further on
      // once the target is far past it.
      if (!fixed_placed_ || glm::length(fixed_spot_ - p) > fixed_range) {
        fixed_spot_ = roadside_spot(a.pivot, p, fwd, right);
        fixed_placed_ = true;
        snap = true;
      }
      a.lens = fixed_spot_;
      break;
    case CameraView::Cinematic:
      orbit_angle_ += cinematic_rate * dt;
      a.lens = p + along_yaw(orbit_angle_) * cinematic_radius + kUp * cinematic_height;
      climb_when_crowded(a, dt, snap);
      break;
  }
  if (snap) clear_share_ = -1.0f;  // keep_in_sight takes the clear share at once
  return a;
}

void VehicleCamera::shelter_top_view(Aim& a, const glm::vec3& fwd, float dt, bool snap) {
  // The sky must be open over the target's middle and both its ends (a canopy it drives under
  // hides its front first).
  float open_sky = 1e9f;
  for (float end : {0.0f, 1.0f, -1.0f}) {
    const glm::vec3 from = a.pivot + fwd * (end * hood_offset.z);
    open_sky = std::min(open_sky, sight_.clear_share(from, a.lens, lens_radius) * glm::length(a.lens - from));
  }
  const glm::vec3 behind = a.look - fwd * chase_distance + kUp * chase_height;
  sheltered_ = eased(sheltered_, open_sky < crowded_boom + look_height ? 1.0f : 0.0f, raise_sharpness, dt, snap);
  a.lens = glm::mix(a.lens, behind, sheltered_);
  a.look = glm::mix(a.look, a.pivot, sheltered_);
}

void VehicleCamera::climb_when_crowded(Aim& a, float dt, bool snap) {
  const glm::vec3 raised = a.pivot + (a.lens - a.pivot) * 0.35f + kUp * (raised_height - look_height);
  const float boom = glm::length(a.lens - a.pivot);
  const bool crowded = sight_.clear_share(a.pivot, a.lens, lens_radius) * boom < crowded_boom &&
                       sight_.clear_share(a.pivot, raised, lens_radius) > 0.9f;
  raise_ = eased(raise_, crowded ? 1.0f : 0.0f, raise_sharpness, dt, snap);
  a.lens = glm::mix(a.lens, raised, raise_);
}

glm::vec3 VehicleCamera::roadside_spot(const glm::vec3& pivot, const glm::vec3& p, const glm::vec3& fwd,
                                       const glm::vec3& right) {
  const glm::vec3 o = fixed_offset;
  const glm::vec3 tries[] = {{o.x, o.y, o.z},        {-o.x, o.y, o.z},
                             {o.x, o.y, o.z * 0.5f}, {-o.x, o.y, o.z * 0.5f},
                             {o.x, o.y * 3.0f, -o.z * 0.5f}, {-o.x, o.y * 3.0f, -o.z * 0.5f}};
  glm::vec3 best = p;
  float best_reach = -1.0f;
  for (const glm::vec3& t : tries) {
    const glm::vec3 spot = p + right * t.x + kUp * t.y + fwd * t.z;
    const float share = sight_.clear_share(pivot, spot, lens_radius + early_margin);
    if (share > 0.99f) return spot;
    if (const float reach = share * glm::length(spot - pivot); reach > best_reach) {
      best_reach = reach;
      best = spot;
    }
  }
  return best;
}

glm::vec3 VehicleCamera::keep_in_sight(const Aim& a, float dt, bool snap) {
  // The lens may never pass the first prop on the line; it aims for the share a wider sphere
  // leaves, so it is already moving in when a prop reaches the line itself.
  const float hard = sight_.clear_share(a.pivot, a.lens, lens_radius);
  const float goal = std::min(hard, sight_.clear_share(a.pivot, a.lens, lens_radius + early_margin));
  if (snap || clear_share_ < 0.0f)
    clear_share_ = goal;
  else
    clear_share_ += (goal - clear_share_) * ease(goal < clear_share_ ? pull_in_sharpness : let_out_sharpness, dt);
  clear_share_ = std::min(clear_share_, hard);
  return glm::mix(a.pivot, a.lens, clear_share_);
}

}  // namespace cb
