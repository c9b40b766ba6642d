#pragma once
// The player's key bindings, kept in a small text file they may edit:
//
//   # comment
//   throttle = Up, W
//   horn = H, Pad B
//
// One action per line, keys by their SDL names, separated by commas; gamepad buttons are names that
// start with "Pad ". A line that names no gamepad button keeps the action's default buttons, so a
// file from before the buttons could be bound still drives with the pad. A missing file is written
// with the defaults; a file that does not parse gives the defaults and one line saying where it broke.

#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace cb::app {

enum class Action { Throttle, Brake, SteerLeft, SteerRight, Handbrake, Horn, NextView, Pause, Fullscreen };
inline constexpr std::size_t kActionCount = 9;

/// The action's name in the file ("steer_left").
std::string_view action_name(Action a);
/// The action as the controls page shows it ("Steer left").
std::string_view action_label(Action a);
/// The stick or trigger that always does the action on a gamepad ("RT"), or empty.
std::string_view fixed_pad_input(Action a);

/// The gamepad buttons by name, in SDL's button order (A, B, X, Y, Back, Guide, Start, ...).
inline constexpr std::size_t kPadButtonCount = 15;
/// "Pad A" for button 0 ...; empty past the last.
std::string_view pad_button_name(std::size_t button);
/// The button named `name`, or -1.
int pad_button_of(std::string_view name);
/// Whether `name` names a gamepad button (starts with "Pad ").
bool is_pad_name(std::string_view name);

struct KeyBindings {
  std::array<std::vector<std::string>, kActionCount> keys;  ///< key names per action
  std::array<std::vector<std::string>, kActionCount> pads;  ///< gamepad button names per action
  const std::vector<std::string>& of(Action a) const { return keys[static_cast<std::size_t>(a)]; }
  const std::vector<std::string>& pads_of(Action a) const { return pads[static_cast<std::size_t>(a)]; }
  friend bool operator==(const KeyBindings&, const KeyBindings&) = default;
};

/// The action that `name` (a key, or a gamepad button) is bound to, other than `except`; -1: none.
int bound_elsewhere(const KeyBindings& b, std::string_view name, int except = -1);

/// Puts `name` into `slot` of action `a` (past the last slot: added at the end). A name another
/// action uses is refused: false, with `other` that action. The same action's other slot holding
/// it is no conflict: the two swap places.
bool rebind(KeyBindings& b, Action a, std::size_t slot, const std::string& name, Action& other);

KeyBindings default_bindings();
/// The file text for `bindings`, with a header that explains the format.
std::string format_bindings(const KeyBindings& bindings);

/// Parses file text. `known_key` says whether a key name exists; on a fault returns false and
/// `error` says which line and what is wrong, and `out` is left alone.
bool parse_bindings(std::string_view text, const std::function<bool(const std::string&)>& known_key,
                    KeyBindings& out, std::string& error);

/// Reads `file`: the bindings, or the defaults (writing them when the file is missing). `notice`
/// gets one line when the file was missing or broken, else stays empty.
KeyBindings load_bindings(const std::filesystem::path& file, const std::function<bool(const std::string&)>& known_key,
                          std::string& notice);

}  // namespace cb::app
