#pragma once
// UI widget state. The front end lays widgets out from their UiRect and draws them; scripts and
// the autoplay driver press buttons through the same click() a mouse uses.

#include "platform/component.h"

#include <glm/glm.hpp>

#include <functional>
#include <string>
#include <vector>

namespace cb {

class Camera;

/// Placement inside the parent's rectangle: anchors in 0..1, then a pixel offset at 720p.
class UiRect : public Component {
 public:
  glm::vec2 anchor_min{0.0f};
  glm::vec2 anchor_max{1.0f};
  glm::vec2 offset_min{0.0f};
  glm::vec2 offset_max{0.0f};
  glm::vec4 color{0.0f};  ///< panel background; alpha 0 draws nothing
  /// Drawn behind what sits on it (a dimmed backdrop, a dashboard strip): other widgets may
  /// overlap it without that being a layout fault.
  bool backdrop = false;
};

class Text : public Component {
 public:
  std::string text;
  int font_size = 24;
  glm::vec4 color{1.0f};
  /// A name the player chose, of any length: drawn no smaller than the minimum text size and
  /// shortened with an ellipsis when it still does not fit, rather than squeezed.
  bool shorten = false;
};

class Image : public Component {
 public:
  std::string sprite;
  float fill_amount = 1.0f;  ///< 0..1, drawn as a horizontal fill
  glm::vec4 color{1.0f};
};

/// What an on-screen driving control does while it is held. The scenes say it; the front end
/// reads it, so a control is never guessed from its name or picture.
enum class DriveControl { None, SteerLeft, SteerRight, Throttle, Brake, Wheel };

class OnScreenControl : public Component {
 public:
  DriveControl kind = DriveControl::None;
};

/// The vector icons the front end draws in code.
enum class IconKind {
  Pause, Camera, Door, Engine, Fan, Wiper, Lamp, ArrowLeft, ArrowRight, ArrowUp, ArrowDown, Hazard, Mirror, Coin,
  FuelPump, Cabin, DragUp, DragDown, SpeedFactor, Flag, Person, Water, Close,
  // the pedal and gear buttons, and the road's announcements
  Brake, Release, GearN, GearP, BendLeft, BendRight, Toll,
  // the weather panel: its toggle and the five presets
  Weather, Sun, Moon, RainCloud, Sunset, Snowflake
};

/// An icon drawn in the widget's box (square, centred), in `color`.
class Icon : public Component {
 public:
  IconKind kind = IconKind::Pause;
  glm::vec4 color{1.0f};
};

/// A round gauge: an arc from empty to full with the share value / max lit in `color`.
class Dial : public Component {
 public:
  float value = 0.0f;
  float max = 1.0f;
  glm::vec4 color{0.3f, 0.8f, 1.0f, 1.0f};
};

/// A short line shown beside the widget while the pointer rests on it.
class Tooltip : public Component {
 public:
  std::string text;
};

/// A widget that a camera's picture fills: the front end fits each camera's viewport to the
/// widget's laid-out box every frame (the minimap in its frame), so picture and frame agree at
/// every window size.
class CameraFrame : public Component {
 public:
  std::vector<Camera*> cameras;
};

/// Marks a widget that only shows in the debug overlay (F3 in the window).
class DebugOverlay : public Component {};

class Button : public Component {
 public:
  bool interactable = true;
  /// What the button calls; `operation` names it for dumps and scripts.
  void bind(std::string operation, std::function<void()> fn) {
    operation_ = std::move(operation);
    on_click_ = std::move(fn);
  }
  const std::string& operation() const { return operation_; }
  /// Presses the button when it can be pressed (active object, enabled, interactable).
  bool click();
  bool can_click() const;

 private:
  std::string operation_;
  std::function<void()> on_click_;
};

class Slider : public Component {
 public:
  float min_value = 0.0f;
  float max_value = 1.0f;
  float value() const { return value_; }
  /// Clamps, stores and notifies when the value changed.
  void set_value(float v);
  std::function<void(float)> on_changed;

 private:
  float value_ = 0.0f;
};

class InputField : public Component {
 public:
  std::string text;
  int character_limit = 0;  ///< 0: no limit
  /// How many characters the last edit could not keep (typed or pasted past the limit), so the
  /// screen can say so rather than drop them silently; 0 once the text fits again.
  int cut = 0;
  /// Ends the edit as a player leaving the field does.
  void end_edit();
  std::function<void(const std::string&)> on_end_edit;
};

}  // namespace cb
