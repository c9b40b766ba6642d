/*
 * Runs timed coroutines from one list of entries. Each awaiter writes into the promise what its
 * routine waits for, and tick resumes the entries whose wait is over. Routines may start or stop
 * others while they run, so entries are marked dead first and erased only once no resume or tick
 * is on the stack.
 */
#include "platform/routine.h"

#include <algorithm>

namespace cb {

namespace {
constexpr double kEpsilon = 1e-6;  // waits are float-authored sums of frame steps; do not miss a due frame
}

void wait_game::await_suspend(Routine::handle h) const noexcept {
  auto& p = h.promise();
  p.wait = Routine::promise_type::Wait::Game;
  p.until = p.scheduler->time().time + seconds;
}

void wait_real::await_suspend(Routine::handle h) const noexcept {
  auto& p = h.promise();
  p.wait = Routine::promise_type::Wait::Real;
  p.until = p.scheduler->time().unscaled_time + seconds;
}

void next_frame::await_suspend(Routine::handle h) const noexcept {
  auto& p = h.promise();
  p.wait = Routine::promise_type::Wait::Frame;
  p.frame = p.scheduler->time().frame_count;
}

Scheduler::~Scheduler() {
  for (auto& e : entries_)
    if (e.h) e.h.destroy();
}

void Scheduler::start(Routine r, const void* owner, bool persistent) {
  if (!r) return;
  Routine::handle h = r.release();
  // Set before the first resume, because the awaiters read the clock through it.
  h.promise().scheduler = this;
  entries_.push_back(Entry{h, owner, persistent, false, false});
  resume(entries_.size() - 1);
}

void Scheduler::resume(std::size_t index) {
  Routine::handle h = entries_[index].h;
  entries_[index].running = true;
  // A running routine may start another, which nests this call; the depth keeps compact from
  // shifting the index the outer call still uses.
  ++depth_;
  h.resume();
  --depth_;
  // entries_ may have grown while the routine ran: index again.
  Entry& e = entries_[index];
  e.running = false;
  if (e.dead || h.done()) {
    h.destroy();
    e.h = {};
    e.dead = true;
  }
  if (depth_ == 0) compact();
}

bool Scheduler::due(const Routine::promise_type& p) const {
  using W = Routine::promise_type::Wait;
  switch (p.wait) {
    case W::Game: return time_.time + kEpsilon >= p.until;
    case W::Real: return time_.unscaled_time + kEpsilon >= p.until;
    // Strictly later: a wait begun in frame 7 is due from frame 8, even if tick runs again in
    // frame 7.
    case W::Frame: return time_.frame_count > p.frame;
    case W::None: return true;
  }
  return true;
}

void Scheduler::tick() {
  // Held above zero for the whole loop, so resume cannot erase entries and i and n stay valid.
  ++depth_;
  const std::size_t n = entries_.size();  // routines started during the tick wait for the next
  for (std::size_t i = 0; i < n; ++i) {
    if (entries_[i].dead || !due(entries_[i].h.promise())) continue;
    resume(i);
  }
  --depth_;
  if (depth_ == 0) compact();
}

void Scheduler::stop_owner(const void* owner, bool include_persistent) {
  for (auto& e : entries_) {
    if (e.dead || e.owner != owner || (e.persistent && !include_persistent)) continue;
    e.dead = true;
    if (!e.running) {  // a running frame is destroyed once it suspends
      e.h.destroy();
      e.h = {};
    }
  }
  if (depth_ == 0) compact();
}

// A deadline of -1 makes both timed waits due at the next tick; a next_frame wait ignores it and
// ends by frame count.
void Scheduler::hurry_owner(const void* owner) {
  for (auto& e : entries_)
    if (!e.dead && !e.persistent && e.owner == owner && e.h) e.h.promise().until = -1.0;
}

void Scheduler::compact() {
  std::erase_if(entries_, [](const Entry& e) { return e.dead && !e.running; });
}

std::size_t Scheduler::running() const {
  return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.dead; }));
}

}  // namespace cb
