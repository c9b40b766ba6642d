#pragma once
// The controls page's side of the key bindings: it lists them, waits for the next key or gamepad
// button for the slot the player picked, refuses one that another action holds (saying which),
// resets them to the defaults, and writes the bindings file after every change. It hears names
// ("Space", "Pad A"), so it works without SDL; the window hands it what the devices report.

#include "app/window/key_bindings.h"
#include "platform/control_bindings.h"

#include <filesystem>
#include <functional>
#include <string>

namespace cb::app {

class BindingEditor : public ControlBindings {
 public:
  /// `file` is written after each change (empty: nothing is written); `changed` hears the new
  /// bindings (the devices take them at once).
  BindingEditor(KeyBindings bindings, std::filesystem::path file, std::function<void(const KeyBindings&)> changed);

  std::vector<BindingRow> rows() const override;
  void listen(int action, int slot, bool pad) override;
  void cancel() override;
  int listening() const override { return waiting_ ? static_cast<int>(action_) : -1; }
  std::string message() const override { return message_; }
  void reset_to_defaults() override;
  int changes() const override { return changes_; }

  /// Whether the page waits for a gamepad button (true) or a key.
  bool waits_for_pad() const { return waiting_ && pad_; }
  /// The next key or button (by name) while waiting: bound, or refused with a message. A key
  /// while a button is awaited (or the other way round) is not taken. Escape (or the pad's Back) gives up the wait.
  /// False when nothing waited for it, so the caller handles it as usual.
  bool take(const std::string& name);
  const KeyBindings& bindings() const { return bindings_; }
  /// What went wrong with the last write of the file, or empty.
  const std::string& write_error() const { return write_error_; }

 private:
  void changed();
  KeyBindings bindings_;
  std::filesystem::path file_;
  std::function<void(const KeyBindings&)> on_change_;
  bool waiting_ = false;
  bool pad_ = false;
  Action action_ = Action::Throttle;
  std::size_t slot_ = 0;
  std::string message_;
  std::string write_error_;
  int changes_ = 0;
};

}  // namespace cb::app
