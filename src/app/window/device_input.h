#pragma once
// Keyboard and gamepads (SDL's game controller API) as the player's driving inputs, with the key
// bindings from the settings file, plus the action keys (camera view, pause, fullscreen).

#include "app/window/key_bindings.h"
#include "platform/input.h"

#include <SDL2/SDL.h>

#include <array>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace cb::app {

class DeviceInput {
 public:
  DeviceInput();
  ~DeviceInput();
  DeviceInput(const DeviceInput&) = delete;
  DeviceInput& operator=(const DeviceInput&) = delete;

  /// Reads the bindings file and takes them; `notice` gets one line when it was missing or broken.
  KeyBindings load(const std::filesystem::path& bindings_file, std::string& notice);
  /// Takes `bindings` from now on (the controls page changed them).
  void use(const KeyBindings& bindings);
  /// The SDL name of `key` as the bindings file spells it.
  static std::string key_name(SDL_Keycode key);

  /// Opens and closes gamepads as they come and go.
  void device_event(const SDL_Event& e);
  /// The action a key press means, if any (repeats are ignored by the caller).
  bool is_action(Action a, SDL_Keycode key) const;
  /// The action a gamepad button means (by default Y the camera view, Start pause).
  bool is_pad_action(Action a, std::uint8_t button) const;

  /// Driving inputs from the held keys and the gamepads' sticks, triggers and buttons.
  DrivingInput poll() const;
  std::size_t pad_count() const { return pads_.size(); }

 private:
  bool held(Action a, const std::uint8_t* keys) const;
  bool pad_held(Action a, SDL_GameController* pad) const;
  std::array<std::vector<SDL_Keycode>, kActionCount> keys_;
  std::array<std::vector<int>, kActionCount> pad_buttons_;
  std::map<SDL_JoystickID, SDL_GameController*> pads_;
};

}  // namespace cb::app
