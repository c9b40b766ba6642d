/*
 * Ties behaviours to the engine: attaching registers them, and their routines and delayed calls go
 * to the scheduler with the behaviour as owner, the key by which they are stopped again. Detaching
 * stops them before it unregisters the behaviour.
 */
#include "platform/component.h"

#include "platform/engine.h"
#include "platform/object.h"

namespace cb {

Engine& Component::engine() const { return object_->engine(); }

Behaviour::Behaviour() = default;

Behaviour::~Behaviour() = default;

void Behaviour::attached() { engine().register_behaviour(*this); }

void Behaviour::detaching() {
  engine().scheduler().stop_owner(this, true);
  if (registered_) engine().unregister_behaviour(*this);
}

bool Behaviour::live() const { return enabled_ && object().active_in_hierarchy(); }

void Behaviour::set_enabled(bool e) {
  if (enabled_ == e) return;
  enabled_ = e;
  // On an inactive object only the flag changes; no callback runs here.
  if (!object().active_in_hierarchy()) return;
  engine().behaviour_liveness_changed(*this);
  if (e && !enabled_called_) {
    // Set before the callback, so an on_enabled() that disables its own behaviour still gets the
    // matching on_disabled().
    enabled_called_ = true;
    on_enabled();
  } else if (!e && enabled_called_) {
    enabled_called_ = false;
    on_disabled();
  }
}

void Behaviour::start_routine(Routine r) {
  // An inactive object runs no sequences, as a deactivation would have stopped them.
  if (!object().active_in_hierarchy()) return;
  engine().scheduler().start(std::move(r), this);
}

bool Behaviour::start_routine(std::string_view name) {
  auto it = routines_.find(name);
  if (it == routines_.end()) return false;
  start_routine(it->second());
  return true;
}

void Behaviour::stop_all_routines() { engine().scheduler().stop_owner(this, false); }

namespace {
// Taking fn by value keeps a copy in the coroutine frame, which outlives the caller's arguments
// during the wait.
Routine delayed_call(std::function<void()> fn, double seconds) {
  co_await wait_game{seconds};
  fn();
}
}  // namespace

void Behaviour::invoke(std::string_view name, double seconds) {
  auto it = calls_.find(name);
  if (it == calls_.end()) return;
  engine().scheduler().start(delayed_call(it->second, seconds), this, true);
}

}  // namespace cb
