#pragma once
// The player's controls as the settings' controls page sees them: every action with its keys and
// gamepad buttons, a slot that waits for the next key or button, and a way back to the defaults.
// The window provides them while it is open (it hears the devices and keeps the bindings file).

#include <string>
#include <vector>

namespace cb {

/// The actions the controls page lists, one row each.
inline constexpr int kControlRows = 9;

struct BindingRow {
  std::string action;             ///< as the page shows it ("Steer left")
  std::vector<std::string> keys;  ///< key names ("Up", "W")
  std::vector<std::string> pads;  ///< gamepad buttons ("Pad A")
  std::string fixed_pad;          ///< a stick or trigger that always does it ("RT"); may be empty
};

class ControlBindings {
 public:
  virtual ~ControlBindings() = default;
  virtual std::vector<BindingRow> rows() const = 0;
  /// Waits for the next key (`pad` false) or gamepad button for `slot` of action `action`.
  virtual void listen(int action, int slot, bool pad) = 0;
  virtual void cancel() = 0;
  /// The action being waited for, or -1.
  virtual int listening() const = 0;
  /// What the page says under the list: the waiting prompt, a refusal, or nothing.
  virtual std::string message() const = 0;
  virtual void reset_to_defaults() = 0;
  /// Counts every change of the rows, the wait or the message.
  virtual int changes() const = 0;
};

}  // namespace cb
