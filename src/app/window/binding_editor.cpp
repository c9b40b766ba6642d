/*
 * Carries a player's key or button choice from a waiting state into the bindings, and from there
 * to the listener and the file. listen() opens the wait, take() ends it with a successful rebind
 * or a cancel, and both rebinding and resetting pass through changed(). Each visible change of
 * state raises a counter that a page can compare to know when to redraw.
 */
#include "app/window/binding_editor.h"

#include "platform/atomic_file.h"

#include <utility>

namespace cb::app {

static_assert(kActionCount == static_cast<std::size_t>(kControlRows), "the controls page has a row per action");

BindingEditor::BindingEditor(KeyBindings bindings, std::filesystem::path file,
                             std::function<void(const KeyBindings&)> changed)
    : bindings_(std::move(bindings)), file_(std::move(file)), on_change_(std::move(changed)) {}

std::vector<BindingRow> BindingEditor::rows() const {
  std::vector<BindingRow> rows;
  for (std::size_t i = 0; i < kActionCount; ++i) {
    const auto a = static_cast<Action>(i);
    rows.push_back({std::string(action_label(a)), bindings_.of(a), bindings_.pads_of(a), std::string(fixed_pad_input(a))});
  }
  return rows;
}

void BindingEditor::listen(int action, int slot, bool pad) {
  if (action < 0 || action >= static_cast<int>(kActionCount) || slot < 0) return;
  waiting_ = true;
  pad_ = pad;
  action_ = static_cast<Action>(action);
  slot_ = static_cast<std::size_t>(slot);
  message_ = pad ? "Press a gamepad button for " + std::string(action_label(action_)) + " (Back or Escape cancels)"
                 : "Press a key for " + std::string(action_label(action_)) + " (Escape cancels)";
  ++changes_;
}

void BindingEditor::cancel() {
  if (!waiting_) return;
  waiting_ = false;
  message_.clear();
  ++changes_;
}

bool BindingEditor::take(const std::string& name) {
  if (!waiting_) return false;
  if (name.empty()) return true;  // a key without a name cannot go into the file: the wait goes on
  if (name == "Escape" || name == "Pad Back") {
    cancel();
    return true;
  }
  if (is_pad_name(name) != pad_) return true;  // the other device: the wait goes on, nothing else happens
  Action other{};
  if (rebind(bindings_, action_, slot_, name, other)) {
    waiting_ = false;
    // Cleared before changed(), because changed() may put its own write failure into the same
    // message.
    message_.clear();
    changed();
  } else {
    // The wait stays open after a refusal, so the next press tries the same slot again.
    message_ = name + " is already used by " + std::string(action_label(other));
    ++changes_;
  }
  return true;
}

void BindingEditor::reset_to_defaults() {
  waiting_ = false;
  message_.clear();
  bindings_ = default_bindings();
  changed();
}

// The listener runs before the write, so new bindings take effect even when the file cannot be
// written.
void BindingEditor::changed() {
  ++changes_;
  if (on_change_) on_change_(bindings_);
  if (file_.empty()) return;
  write_error_.clear();
  if (!write_file_atomically(file_, format_bindings(bindings_), Existing::Replace, write_error_))
    message_ = "The bindings file cannot be written";
}

}  // namespace cb::app
