#pragma once
// The driving camera: moves its own object to follow a target (the bus) in one of six views.
// Each change of view is reported through VehicleHooks::camera_view_changed, after the camera has
// moved to the new view, so the game can switch its cabin overlay.
//
// Every view keeps the target in sight: when an opaque prop (a wall, a roof, a tree crown, a sign)
// comes between the target and where the view wants the lens, the lens moves in along that line
// to just short of the prop, so it never ends up inside one. It moves in quickly and back out
// slowly, and starts before the prop actually cuts the line, so the picture never jumps. Where
// the way is crowded close to the target, the outside views climb over it; under a roof the top
// view drops behind it; the fixed view picks a roadside spot that sees it.

#include "platform/component.h"
#include "platform/object.h"
#include "platform/sight_lines.h"
#include "platform/vehicle_hooks.h"

#include <glm/glm.hpp>

namespace cb {

class VehicleCamera : public Behaviour {
 public:
  // --- tuning (offsets are in the target's frame: x right, y up, z forward) ---
  float chase_distance = 14.0f;               ///< m behind the target in the chase view
  float chase_height = 5.0f;                  ///< m above the target in the chase view
  float follow_sharpness = 6.0f;              ///< 1/s; how quickly the chase view swings in behind
  float top_height = 35.0f;                   ///< m above the target in the top view
  glm::vec3 hood_offset{0.0f, 2.8f, 5.5f};    ///< camera seat of the hood view
  glm::vec3 wheel_offset{-0.7f, 2.3f, 4.4f};  ///< driver's seat of the wheel view
  glm::vec3 fixed_offset{6.0f, 3.0f, 22.0f};  ///< where the fixed view's roadside camera stands, ahead
  float fixed_range = 55.0f;                  ///< m; a target farther off gets a new roadside camera
  float cinematic_radius = 18.0f;             ///< m from the target in the cinematic view
  float cinematic_height = 4.0f;              ///< m above the target in the cinematic view
  float cinematic_rate = 0.25f;               ///< rad/s the cinematic view circles the target
  float look_height = 1.5f;                   ///< m above the target's origin the outside views aim at
  float lens_radius = 0.45f;                  ///< m kept clear around the lens (the near plane fits inside)
  /// m around the sight line watched, so a move in starts early; small enough that the wider
  /// sphere round the look point stays clear of kerbs and pavements
  float early_margin = 0.6f;
  float pull_in_sharpness = 10.0f;  ///< 1/s; how quickly the lens moves in past a prop
  float let_out_sharpness = 1.5f;   ///< 1/s; how quickly it goes back out once clear
  float crowded_boom = 7.0f;        ///< m; a view cut nearer than this climbs over the target
  float raised_height = 11.0f;      ///< m above the target a climbed view looks down from
  float raise_sharpness = 3.0f;     ///< 1/s; how quickly a view climbs and comes back down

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
  /// The props that may hide the target, indexed from the camera's scene.
  SightLines& sight_lines() { return sight_; }

  void on_start() override;
  void on_update() override;

 private:
  // Where a view wants the lens before anything in the way is considered, the point inside the
  // target it must see from there (the lens never moves past it), and how it turns.
  struct Aim {
    glm::vec3 lens{0.0f};
    glm::vec3 pivot{0.0f};
    glm::vec3 look{0.0f};  ///< the point looked at
    bool level = false;    ///< looks along `heading` instead, level (the views from the cab)
    glm::vec3 heading{0.0f, 0.0f, 1.0f};
  };

  // Moves the camera for this view; `snap` jumps there instead of easing in.
  void place(float dt, bool snap);
  Aim aim(const GameObject& t, float dt, bool snap);
  // Under a roof the top view would look at the target's own roof from close by, or see half of
  // it: it drops behind the target, where the chase view stands, until the sky is open again.
  void shelter_top_view(Aim& a, const glm::vec3& fwd, float dt, bool snap);
  // Lifts an outside view's lens over the target while the way to it is crowded close by.
  void climb_when_crowded(Aim& a, float dt, bool snap);
  // The first roadside spot ahead that sees the target, else the one that sees it best.
  glm::vec3 roadside_spot(const glm::vec3& pivot, const glm::vec3& p, const glm::vec3& fwd, const glm::vec3& right);
  // The lens moved in along the line from the pivot, short of the first prop on it.
  glm::vec3 keep_in_sight(const Aim& a, float dt, bool snap);
  void look_at(const glm::vec3& point);

  ObjectHandle target_;
  CameraView view_ = CameraView::Chase;
  float orbit_angle_ = 0.0f;
  // The shake: what is left of it, and the offset it put on the view last frame.
  float shake_left_ = 0.0f;
  float shake_strength_ = 0.0f;
  float shake_phase_ = 0.0f;
  glm::vec3 shaken_{0.0f};
  float chase_yaw_ = 0.0f;  // heading the chase view swings after
  glm::vec3 fixed_spot_{0.0f};
  bool fixed_placed_ = false;
  float clear_share_ = 1.0f;  // of the way from pivot to wanted lens the lens now stands at
  float raise_ = 0.0f;        // 0 the view's own lens, 1 climbed over the target
  float sheltered_ = 0.0f;    // 0 the top view overhead, 1 behind the target under a roof
  SightLines sight_;
};

}  // namespace cb
