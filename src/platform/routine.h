#pragma once
// Timed sequences as C++20 coroutines. A Routine is owned by the Scheduler once started and always
// by the behaviour that started it: stopping the behaviour's routines destroys their frames at once
// (or right after the running one suspends), so no routine resumes after its object is gone.
// Take parameters by value: a reference parameter would dangle across a wait.

#include "platform/time.h"

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>
#include <vector>

namespace cb {

class Scheduler;

class Routine {
 public:
  struct promise_type {
    enum class Wait { None, Game, Real, Frame };
    Wait wait = Wait::None;
    double until = 0.0;
    std::uint64_t frame = 0;
    Scheduler* scheduler = nullptr;

    Routine get_return_object() { return Routine(handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { std::terminate(); }
  };
  using handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (h_) h_.destroy();
  }
  explicit operator bool() const { return static_cast<bool>(h_); }
  handle release() { return std::exchange(h_, {}); }

 private:
  handle h_{};
};

/// Waits `seconds` of scaled game time (frozen at time scale 0).
struct wait_game {
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::handle h) const noexcept;
  void await_resume() const noexcept {}
};

/// Waits `seconds` of real time, whatever the time scale.
struct wait_real {
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::handle h) const noexcept;
  void await_resume() const noexcept {}
};

/// Resumes in the next frame's sequence step.
struct next_frame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::handle h) const noexcept;
  void await_resume() const noexcept {}
};

class Scheduler {
 public:
  explicit Scheduler(const Time& time) : time_(time) {}
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  /// Runs `r` to its first wait; keeps it when it did not finish. `persistent` routines (delayed
  /// calls) survive stop_owner(owner, false), as they must outlive a deactivation.
  void start(Routine r, const void* owner, bool persistent = false);
  /// Ends the wait each routine of `owner` is in, so they all go on in the next step. A skipped
  /// sequence goes through its remaining steps this way, in their order, without waiting. Delayed
  /// calls keep their time.
  void hurry_owner(const void* owner);
  /// Destroys every routine of `owner` (persistent ones too when asked).
  void stop_owner(const void* owner, bool include_persistent);
  /// Resumes every routine whose wait is over (one frame's sequence step).
  void tick();
  std::size_t running() const;
  const Time& time() const { return time_; }

 private:
  struct Entry {
    Routine::handle h;
    const void* owner;
    bool persistent;
    bool running;
    bool dead;
  };
  bool due(const Routine::promise_type& p) const;
  void resume(std::size_t index);
  void compact();

  const Time& time_;
  std::vector<Entry> entries_;
  int depth_ = 0;  // > 0 while a routine runs; entries are only erased at depth 0
};

}  // namespace cb
