#pragma once
// The driving camera: moves its own object to follow a target (the bus) in one of six views.
// Each change of view is reported through VehicleHooks::camera_view_changed, after the camera has
// moved to the new view, so the game can switch its cabin overlay.

#include "platform/component.h"
#include "platform/object.h"
#include "platform/vehicle_hooks.h"

#include <glm/glm.hpp>

namespace cb {

class VehicleCamera : public Behaviour {
 public:
  // --- tuning (offsets are in the target's frame: x right, y up, z forward) ---
  float chase_distance = 14.0f;             ///< m behind the target in the chase view
  float chase_height = 5.0f;                ///< m above the target in the chase view
  float follow_sharpness = 6.0f;            ///< 1/s; how quickly the chase view catches up
  float top_height = 35.0f;                 ///< m above the target in the top view
  glm::vec3 hood_offset{0.0f, 2.8f, 5.5f};  ///< camera seat of the hood view
  glm::vec3 wheel_offset{-0.7f, 2.3f, 4.4f};  ///< driver's seat of the wheel view
  float cinematic_radius = 18.0f;           ///< m from the target in the cinematic view
  float cinematic_height = 4.0f;            ///< m above the target in the cinematic view
  float cinematic_rate = 0.25f;             ///< rad/s the cinematic view circles the target

  /// The object followed; checked, so a destroyed target simply stops the camera.
  void set_target(GameObject* target) { target_ = ObjectHandle(target); }
  GameObject* target() const { return target_.get(); }

  CameraView view() const { return view_; }
  /// Goes to the following view (chase, top, hood, wheel, fixed, cinematic, then chase again).
  void next_view();
  /// Goes to `v`; asking for the current view changes nothing and reports nothing.
  void set_view(CameraView v);

  /// Shakes the view for a moment (a bump): `strength` 0..1 sets how far, and it dies away
  /// over shake_seconds of game time. A stronger shake replaces a weaker one still running.
  void shake(float strength);
  bool shaking() const { return shake_left_ > 0.0f; }
  float shake_metres = 0.25f;  ///< offset of a full-strength shake
  float shake_seconds = 0.4f;  ///< how long a shake lasts

  void on_start() override;
  void on_update() override;

 private:
  // Moves the camera for this view; `snap` jumps there instead of easing in.
  void place(float dt, bool snap);
  void look_at(const glm::vec3& point);

  ObjectHandle target_;
  CameraView view_ = CameraView::Chase;
  float orbit_angle_ = 0.0f;
  // The shake: what is left of it, and the offset it put on the view last frame.
  float shake_left_ = 0.0f;
  float shake_strength_ = 0.0f;
  float shake_phase_ = 0.0f;
  glm::vec3 shaken_{0.0f};
};

}  // namespace cb
