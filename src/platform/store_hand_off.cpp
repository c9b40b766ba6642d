#include "platform/store_hand_off.h"

#include <linux/futex.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace cb {

namespace {

// The writer sleeps on the wake count itself (a futex), so that waking it takes no lock in user
// space: a condition variable's mutex could be held by a writer that the scheduler has paused.
std::uint32_t* word(std::atomic<std::uint32_t>& a) { return reinterpret_cast<std::uint32_t*>(&a); }
static_assert(sizeof(std::atomic<std::uint32_t>) == sizeof(std::uint32_t));
static_assert(std::atomic<StoreHandOff::Batch*>::is_always_lock_free);

void reuse(StoreEntry& slot, const StoreEntry& e) {
  slot.key.assign(e.key);  // keeps the buffer when it is big enough
  slot.value = e.value;    // so does a string replacing a string
}

}  // namespace

StoreHandOff::~StoreHandOff() {
  free_list(queued_.load(std::memory_order_acquire));
  free_list(returned_.load(std::memory_order_acquire));
  free_list(free_);
}

void StoreHandOff::free_list(Batch* list) {
  while (list) delete std::exchange(list, list->next);
}

StoreHandOff::Batch* StoreHandOff::spare() {
  if (!free_) free_ = returned_.exchange(nullptr, std::memory_order_acquire);
  if (!free_) return new Batch;
  return std::exchange(free_, free_->next);
}

std::uint64_t StoreHandOff::submit(Batch::Kind kind, std::span<const StoreEntry> entries) {
  Batch* b = spare();
  b->kind = kind;
  b->seq = ++submitted_;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (i < b->slots_.size()) {
      reuse(b->slots_[i], entries[i]);
    } else {
      b->slots_.push_back(entries[i]);
    }
  }
  b->used_ = entries.size();
  // Only the writer's take_all changes the head besides us, and only to empty it, so this fails
  // at most once.
  b->next = queued_.load(std::memory_order_relaxed);
  while (!queued_.compare_exchange_weak(b->next, b, std::memory_order_release, std::memory_order_relaxed)) {
  }
  wake();
  return b->seq;
}

StoreHandOff::Batch* StoreHandOff::take_all() {
  Batch* newest_first = queued_.exchange(nullptr, std::memory_order_acquire);
  Batch* oldest_first = nullptr;
  while (newest_first) {
    Batch* b = std::exchange(newest_first, newest_first->next);
    b->next = oldest_first;
    oldest_first = b;
  }
  return oldest_first;
}

void StoreHandOff::give_back(Batch* batches) {
  if (!batches) return;
  Batch* last = batches;
  while (last->next) last = last->next;
  last->next = returned_.load(std::memory_order_relaxed);
  while (!returned_.compare_exchange_weak(last->next, batches, std::memory_order_release,
                                          std::memory_order_relaxed)) {
  }
}

void StoreHandOff::wake() {
  wakes_.fetch_add(1, std::memory_order_seq_cst);
  // A writer busy with earlier batches is not sleeping: no system call then. Either we see it
  // going to sleep or it sees the count changed (both sides sequentially consistent).
  if (sleeping_.load(std::memory_order_seq_cst)) {
    syscall(SYS_futex, word(wakes_), FUTEX_WAKE_PRIVATE, 1, nullptr, nullptr, 0);
  }
}

bool StoreHandOff::wait(std::uint32_t seen, std::optional<std::chrono::milliseconds> timeout) {
  timespec span{};
  if (timeout) {
    span.tv_sec = static_cast<time_t>(timeout->count() / 1000);
    span.tv_nsec = static_cast<long>(timeout->count() % 1000) * 1000000L;
  }
  sleeping_.store(true, std::memory_order_seq_cst);
  bool timed_out = false;
  // The kernel sleeps only while the count still equals `seen`; a wake between our check and the
  // sleep is not lost. A signal or a spurious return goes round again (with the whole timeout:
  // a retry a little late is harmless).
  while (wakes_.load(std::memory_order_seq_cst) == seen) {
    const long rc = syscall(SYS_futex, word(wakes_), FUTEX_WAIT_PRIVATE, seen, timeout ? &span : nullptr, nullptr, 0);
    if (rc != 0 && errno == ETIMEDOUT) {
      timed_out = true;
      break;
    }
  }
  sleeping_.store(false, std::memory_order_relaxed);
  return !timed_out;
}

}  // namespace cb
