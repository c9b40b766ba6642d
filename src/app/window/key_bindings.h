#pragma once
// The player's key bindings, kept in a small text file they may edit:
//
//   # comment
//   throttle = Up, W
//
// One action per line, keys by their SDL names, separated by commas. A missing file is written with
// the defaults; a file that does not parse gives the defaults and one line saying where it broke.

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

struct KeyBindings {
  std::array<std::vector<std::string>, kActionCount> keys;  ///< key names per action
  const std::vector<std::string>& of(Action a) const { return keys[static_cast<std::size_t>(a)]; }
};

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
