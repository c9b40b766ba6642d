#include "platform/vehicle_camera.h"

#include "platform/engine.h"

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
  if (glm::length(dir) < 1e-4f) return;
  dir = glm::normalize(dir);
  // Looking straight down needs another up vector; the target's forward keeps the top view aligned.
  glm::vec3 up = kUp;
  if (std::abs(glm::dot(dir, kUp)) > 0.999f) {
    GameObject* t = target();
    up = t ? t->forward() : glm::vec3(0.0f, 0.0f, 1.0f);
  }
  object().set_rotation(glm::quatLookAtLH(dir, up));
}

void VehicleCamera::place(float dt, bool snap) {
  GameObject* t = target();
  if (!t) return;
  const glm::vec3 p = t->position();
  // Heading only: the camera stays level whatever the target does.
  glm::vec3 fwd = t->forward();
  fwd.y = 0.0f;
  fwd = glm::length(fwd) > 1e-4f ? glm::normalize(fwd) : glm::vec3(0.0f, 0.0f, 1.0f);
  const glm::vec3 right = glm::cross(kUp, fwd);
  auto seat = [&](const glm::vec3& o) { return p + right * o.x + kUp * o.y + fwd * o.z; };

  switch (view_) {
    case CameraView::Chase: {
      const glm::vec3 wanted = p - fwd * chase_distance + kUp * chase_height;
      const float k = snap ? 1.0f : 1.0f - std::exp(-follow_sharpness * dt);
      object().set_position(glm::mix(object().position(), wanted, k));
      look_at(p + kUp * 1.5f);
      break;
    }
    case CameraView::Top:
      object().set_position(p + kUp * top_height);
      look_at(p);
      break;
    case CameraView::Hood:
    case CameraView::Wheel: {
      const glm::vec3& o = view_ == CameraView::Hood ? hood_offset : wheel_offset;
      object().set_position(seat(o));
      object().set_rotation(glm::quatLookAtLH(fwd, kUp));
      break;
    }
    case CameraView::Fixed:  // stays where it was, turning to keep the target in sight
      look_at(p);
      break;
    case CameraView::Cinematic: {
      orbit_angle_ += cinematic_rate * dt;
      const glm::vec3 around{std::sin(orbit_angle_), 0.0f, std::cos(orbit_angle_)};
      object().set_position(p + around * cinematic_radius + kUp * cinematic_height);
      look_at(p + kUp * 1.5f);
      break;
    }
  }
}

}  // namespace cb
