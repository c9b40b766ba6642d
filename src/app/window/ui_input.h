#pragma once
// The mouse and touch on the UI: hover, buttons (pressed on the way down, clicked on release over
// the same button), slider drags, input fields with text entry, and the on-screen driving
// controls of the chosen scheme (held arrows and pedals, a dragged steering wheel), which the
// front end turns into driving inputs. Several fingers work at once. Knows nothing of SDL: the
// window passes pointer and text events in.

#include "app/window/ui_draw.h"
#include "app/window/ui_layout.h"
#include "platform/object.h"
#include "platform/ui.h"

#include <glm/glm.hpp>

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

namespace cb::app {

/// What the widget `o` does while held, as its OnScreenControl says (None without one).
DriveControl drive_control_of(const GameObject& o);

/// The driving inputs the on-screen controls give this frame.
struct OnScreenDrive {
  float throttle = 0.0f;
  float brake = 0.0f;
  float steer = 0.0f;
  bool steer_digital = false;  ///< the steering comes from the arrows, not the wheel
  bool active = false;         ///< some control is held
};

class UiInput {
 public:
  /// Pointer ids: the mouse is kMouse; fingers bring their own.
  static constexpr std::int64_t kMouse = -1;

  void pointer_down(std::int64_t id, glm::vec2 p, const UiLayout& layout);
  void pointer_move(std::int64_t id, glm::vec2 p, const UiLayout& layout);
  void pointer_up(std::int64_t id, glm::vec2 p, const UiLayout& layout);
  /// Text typed or pasted into the field being edited (UTF-8), at the caret. What a one-line
  /// name cannot hold (line breaks, control characters, broken bytes) is left out, and the
  /// field's limit counts characters.
  void text(const std::string& utf8);
  /// Backspace and Delete: the character before or after the caret.
  void backspace();
  void delete_forward();
  enum class Caret { Left, Right, Home, End };
  void move_caret(Caret to);
  /// Enter or Escape: ends the edit.
  void end_edit();
  /// Starts editing `field` with the caret at its end, as a press on it does (Enter on a focused field).
  void begin_edit(GameObject* field);
  /// True while an input field takes the keyboard.
  bool editing() const { return editing_.get() != nullptr; }

  /// Drops what refers to objects that are gone or hidden (call once per frame, after the layout).
  void refresh(const UiLayout& layout);

  OnScreenDrive drive() const;
  /// What the widgets show: hover, press, the edited field, the wheel's turn.
  UiState state(double time) const;

 private:
  struct Held {
    ObjectHandle object;
    DriveControl control = DriveControl::None;
    glm::vec2 start{0.0f};
    glm::vec2 centre{0.0f};
    float wheel = 0.0f;      // radians, clockwise
    bool slider = false;
  };
  void drag_slider(GameObject& o, glm::vec2 p, const UiLayout& layout);

  InputField* edited();

  std::map<std::int64_t, Held> held_;
  ObjectHandle hovered_;
  ObjectHandle editing_;
  std::size_t caret_ = 0;  // byte offset into the edited text, on a character's start
};

}  // namespace cb::app
