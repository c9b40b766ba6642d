#pragma once
// Playing without a pointer: one focused control per screen, moved by keys, a gamepad's d-pad or
// stick and pressed through the same click() a mouse uses. Generic over the widgets: a screen is
// what the player can reach now, that is everything drawn after the last card that dims the
// screen (or an opaque full-screen panel), so the top-most card wins and what lies under it is
// out of reach. A card that closes gives focus back to what had it before the card opened; a new
// screen or card starts on its first control.

#include "platform/component.h"
#include "platform/object.h"
#include "platform/ui_layout.h"

#include <cstddef>

#include <string_view>
#include <vector>

namespace cb {

class Scene;

/// Which device a command came from: the button hints follow the last one used.
enum class NavDevice { Keyboard, Pad };

enum class NavCommand { None, Up, Down, Left, Right, Next, Previous, Press, Back, NextTab, PreviousTab };

/// What a key means to navigation, by its SDL name ("Up", "W", "Tab", "Return", "Space",
/// "Escape"); `shift` turns Tab back. Keys that mean nothing here give None.
NavCommand nav_command_for_key(std::string_view key_name, bool shift = false);
/// What a gamepad button means, by SDL's name ("a", "b", "dpup", "leftshoulder") or the short
/// one printed on pads and hints ("A", "B", "Up", "LB"), in any case.
NavCommand nav_command_for_pad(std::string_view button);
/// SDL's name of the gamepad button `button` names ("LB" is "leftshoulder"); empty when it names none.
std::string_view pad_button_sdl_name(std::string_view button);
/// Whether a key, by its SDL name, means something to the screens: a navigation key or a pause key.
bool is_script_key_name(std::string_view key_name);

/// Marks a screen's own back or close button: Escape and gamepad B press it. A screen without one
/// has no back step.
class BackButton final : public Component {};
/// Marks one tab of a set of siblings (garage parts, settings pages): the shoulder buttons press
/// the next or previous one.
class TabButton final : public Component {};

/// True while a level is being driven: the running scene can pause (a card over it is a screen of
/// its own, found by the layout).
bool is_driving_scene(Scene* scene);

class UiFocus {
 public:
  /// How a command was taken.
  enum class Outcome { Ignored, Moved, Pressed, EditField };

  /// Once per frame, after the layout: follows the screen the player sees (see the header's
  /// note). `driving`: a level is being driven, so its HUD takes no focus (the keys drive the bus)
  /// and only a card over it does.
  void refresh(const UiLayout& layout, bool driving);
  /// Carries out `c` on the screen of the last refresh. Press on an input field gives EditField
  /// and leaves the editing to the caller (a physical keyboard or the on-screen one).
  Outcome command(NavCommand c, const UiLayout& layout);

  GameObject* focused() const { return focused_.get(); }
  /// Focus moves to `o` (a pointer pressed it, a test puts it there).
  void focus(GameObject* o) { focused_ = ObjectHandle(o); }
  /// The controls focus may rest on now, in reading order (rows top to bottom, then left to right).
  std::vector<GameObject*> candidates(const UiLayout& layout) const;
  /// Where focus goes from `from` in direction `c` (Up/Down/Left/Right): the nearest candidate
  /// that way, or `from` itself when there is none.
  GameObject* neighbour(GameObject* from, NavCommand c, const UiLayout& layout) const;

  /// is_driving_scene, with the scene's pause hook looked up once per scene rather than every frame.
  bool driving(Scene* scene);

  /// Whether the screen of the last refresh has a back button, and tabs (the hints name them).
  bool has_back() const { return has_back_; }
  bool has_tabs() const { return has_tabs_; }

  /// The ring shows after a key or button and hides while the mouse is used.
  bool ring_visible() const { return ring_ && focused(); }
  void pointer_used() { ring_ = false; }
  void keys_used() { ring_ = true; }
  /// The device of the last key or button, which the hints name.
  NavDevice last_device() const { return last_device_; }
  void set_last_device(NavDevice d) { last_device_ = d; }

 private:
  struct Screen {
    ObjectHandle root;     ///< the card (or panel) that holds the screen
    bool whole = false;    ///< no card: the whole screen
    ObjectHandle focused;  ///< what had focus on it
  };
  /// Finds the screen in `layout` and its controls (into found_, in reading order); returns the
  /// index of the screen's first element, or npos when nothing takes focus.
  std::size_t scan(const UiLayout& layout) const;
  /// Where a screen starts among its controls `all`.
  GameObject* first_of(const std::vector<GameObject*>& all) const;

  bool driving_ = false;
  bool has_back_ = false, has_tabs_ = false;
  const Scene* hook_scene_ = nullptr;  ///< the scene the hook below was looked up in
  int hook_index_ = -1;                ///< and its build index (a new scene may take the old one's place)
  ObjectHandle hook_;                  ///< the object with its pause hook; empty: it has none
  bool had_hook_ = false;
  bool ring_ = false;
  NavDevice last_device_ = NavDevice::Keyboard;
  ObjectHandle focused_;
  ObjectHandle restore_;  ///< what had focus before the card that just closed, until it shows again
  std::vector<Screen> screens_;  ///< the open screens, the top one last
  std::vector<ObjectHandle> seen_;  ///< the controls of the last refresh
  mutable std::vector<const UiElement*> found_;  ///< scan()'s controls, kept to spare allocations
  std::vector<GameObject*> all_;                 ///< refresh()'s, likewise
  std::vector<const GameObject*> last_layout_;   ///< the widgets of the last refresh that looked
  std::vector<ObjectHandle> hidden_;  ///< controls that had focus when their panel went, the last one last
};

}  // namespace cb
