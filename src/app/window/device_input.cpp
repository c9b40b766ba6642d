/*
 * Merges the keyboard and all open game controllers into one driving input, through lists of key
 * codes and button numbers per action. use() rebuilds those lists from binding names, so names are
 * not looked up again while driving. device_event() keeps the set of open controllers current and
 * has to receive SDL's device events, while poll() reads the state SDL holds at that moment. The
 * is_action() and is_pad_action() tests serve single press events instead.
 */
#include "app/window/device_input.h"

#include <algorithm>
#include <cmath>

namespace cb::app {

namespace {
constexpr float kStickDeadZone = 0.15f;

// Full left is -32768 and comes out slightly below -1; the clamps at the end of poll() absorb
// that.
float axis(SDL_GameController* pad, SDL_GameControllerAxis a) {
  return static_cast<float>(SDL_GameControllerGetAxis(pad, a)) / 32767.0f;
}
}  // namespace

// The bindings name the buttons in SDL's order.
static_assert(SDL_CONTROLLER_BUTTON_A == 0 && SDL_CONTROLLER_BUTTON_START == 6 && SDL_CONTROLLER_BUTTON_LEFTSHOULDER == 9 &&
              SDL_CONTROLLER_BUTTON_DPAD_RIGHT == 14 && kPadButtonCount == 15);

DeviceInput::DeviceInput() { use(default_bindings()); }

DeviceInput::~DeviceInput() {
  for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
}

KeyBindings DeviceInput::load(const std::filesystem::path& bindings_file, std::string& notice) {
  // The name check is passed in as a function, with SDL deciding which key names exist.
  KeyBindings b = load_bindings(
      bindings_file, [](const std::string& name) { return SDL_GetKeyFromName(name.c_str()) != SDLK_UNKNOWN; }, notice);
  use(b);
  return b;
}

// Replaces the previous lists entirely. Pad names that match no button are dropped here, while a
// key without a scancode is skipped later in held().
void DeviceInput::use(const KeyBindings& b) {
  for (std::size_t i = 0; i < kActionCount; ++i) {
    keys_[i].clear();
    for (const std::string& name : b.keys[i]) keys_[i].push_back(SDL_GetKeyFromName(name.c_str()));
    pad_buttons_[i].clear();
    for (const std::string& name : b.pads[i])
      if (const int button = pad_button_of(name); button >= 0) pad_buttons_[i].push_back(button);
  }
}

std::string DeviceInput::key_name(SDL_Keycode key) { return SDL_GetKeyName(key); }

void DeviceInput::device_event(const SDL_Event& e) {
  if (e.type == SDL_CONTROLLERDEVICEADDED) {
    // `which` is a device index when a controller is added but an instance id when it is removed,
    // so the map is keyed by the instance id.
    if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) {
      const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
      // SDL counts opens of the same controller, so this close only gives back the extra one and
      // the stored pointer stays valid.
      if (pads_.count(id)) SDL_GameControllerClose(pad);
      else pads_[id] = pad;
    }
  } else if (e.type == SDL_CONTROLLERDEVICEREMOVED) {
    auto it = pads_.find(e.cdevice.which);
    if (it != pads_.end()) {
      SDL_GameControllerClose(it->second);
      pads_.erase(it);
    }
  }
}

bool DeviceInput::is_action(Action a, SDL_Keycode key) const {
  const auto& k = keys_[static_cast<std::size_t>(a)];
  return std::find(k.begin(), k.end(), key) != k.end();
}

bool DeviceInput::is_pad_action(Action a, std::uint8_t button) const {
  const auto& b = pad_buttons_[static_cast<std::size_t>(a)];
  return std::find(b.begin(), b.end(), static_cast<int>(button)) != b.end();
}

bool DeviceInput::pad_held(Action a, SDL_GameController* pad) const {
  for (const int b : pad_buttons_[static_cast<std::size_t>(a)])
    if (SDL_GameControllerGetButton(pad, static_cast<SDL_GameControllerButton>(b))) return true;
  return false;
}

bool DeviceInput::held(Action a, const std::uint8_t* keys) const {
  for (SDL_Keycode k : keys_[static_cast<std::size_t>(a)]) {
    // Bindings hold key codes, which follow the keyboard layout, but SDL's state array is indexed
    // by scancode. Translating on each call keeps up with a layout change.
    const SDL_Scancode s = SDL_GetScancodeFromKey(k);
    if (s != SDL_SCANCODE_UNKNOWN && keys[s]) return true;
  }
  return false;
}

DrivingInput DeviceInput::poll() const {
  DrivingInput in;
  const std::uint8_t* keys = SDL_GetKeyboardState(nullptr);
  in.throttle = held(Action::Throttle, keys) ? 1.0f : 0.0f;
  in.brake = held(Action::Brake, keys) ? 1.0f : 0.0f;
  // Left and right held together cancel out to 0, which then does not count as digital steering.
  in.steer = (held(Action::SteerRight, keys) ? 1.0f : 0.0f) - (held(Action::SteerLeft, keys) ? 1.0f : 0.0f);
  in.steer_digital = in.steer != 0.0f;
  in.handbrake = held(Action::Handbrake, keys);
  in.horn = held(Action::Horn, keys);
  for (const auto& [id, pad] : pads_) {
    const float x = axis(pad, SDL_CONTROLLER_AXIS_LEFTX);
    if (std::abs(x) > kStickDeadZone) {
      // Rescaled so steering grows from 0 at the edge of the dead zone instead of jumping: 0.15
      // gives 0, 0.575 gives 0.5 and 1 gives 1.
      in.steer += (x - std::copysign(kStickDeadZone, x)) / (1.0f - kStickDeadZone);
      in.steer_digital = false;  // the stick steers: analogue
    }
    // The strongest source wins, so a resting trigger cannot weaken a held key.
    in.throttle = std::max(in.throttle, axis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT));
    in.brake = std::max(in.brake, axis(pad, SDL_CONTROLLER_AXIS_TRIGGERLEFT));
    if (pad_held(Action::Throttle, pad)) in.throttle = 1.0f;
    if (pad_held(Action::Brake, pad)) in.brake = 1.0f;
    if (pad_held(Action::SteerLeft, pad)) in.steer -= 1.0f;
    if (pad_held(Action::SteerRight, pad)) in.steer += 1.0f;
    in.handbrake = in.handbrake || pad_held(Action::Handbrake, pad);
    in.horn = in.horn || pad_held(Action::Horn, pad);
  }
  // Steering adds up across devices, unlike the pedals: a right key plus a half-right stick makes
  // 1.5 and is cut to 1, while opposite inputs offset each other.
  in.steer = std::clamp(in.steer, -1.0f, 1.0f);
  in.throttle = std::clamp(in.throttle, 0.0f, 1.0f);
  in.brake = std::clamp(in.brake, 0.0f, 1.0f);
  return in;
}

}  // namespace cb::app
