#pragma once
// Batches of saved entries passed from the store's thread (the frame thread) to a backend's writer
// thread without a lock: the frame thread never waits for the writer, whatever the writer is
// doing. Only the store's thread submits; only the writer takes.
//
// A batch lives in storage the store's thread owns: it copies the entries into a batch it reuses
// (their strings keep their buffers), the writer reads them and gives the batch back. So the
// store's thread neither frees memory the writer allocated nor allocates once it has enough
// batches, and the writer never frees the store's strings.

#include "platform/store_backend.h"

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace cb {

class StoreHandOff {
 public:
  struct Batch {
    enum class Kind : std::uint8_t { Write, Replace, Durable };
    Kind kind = Kind::Write;
    std::uint64_t seq = 0;  ///< 1 for the first batch submitted, then counting up
    Batch* next = nullptr;  ///< the next one: oldest to newest in what take_all() returns
    std::span<const StoreEntry> entries() const { return {slots_.data(), used_}; }

   private:
    friend class StoreHandOff;
    std::vector<StoreEntry> slots_;  // entries past used_ are kept for their buffers
    std::size_t used_ = 0;
  };

  StoreHandOff() = default;
  /// After the writer has stopped: frees every batch.
  ~StoreHandOff();
  StoreHandOff(const StoreHandOff&) = delete;
  StoreHandOff& operator=(const StoreHandOff&) = delete;

  // --- the store's thread
  /// Queues a copy of `entries` as one batch and wakes the writer; returns the batch's seq.
  /// Never waits; allocates only while the batches the writer gave back do not suffice.
  std::uint64_t submit(Batch::Kind kind, std::span<const StoreEntry> entries);

  // --- the writer's thread
  /// Every batch submitted since the last call, oldest first; nullptr when none.
  Batch* take_all();
  /// Hands the list take_all() returned back to the store's thread for reuse.
  void give_back(Batch* batches);
  /// The wake count to pass to wait(): read it before the take_all() that found nothing.
  std::uint32_t wakes() const { return wakes_.load(std::memory_order_seq_cst); }
  /// Sleeps until a submit or wake() after `seen` was read, or `timeout` passed. False on timeout.
  bool wait(std::uint32_t seen, std::optional<std::chrono::milliseconds> timeout);

  /// Any thread: wakes the writer without a batch (to tell it to stop, say).
  void wake();

 private:
  static void free_list(Batch* list);
  Batch* spare();

  std::atomic<Batch*> queued_{nullptr};    // newest first; the store's thread pushes, the writer takes all
  std::atomic<Batch*> returned_{nullptr};  // the writer pushes, the store's thread takes all
  Batch* free_ = nullptr;                  // the store's thread's own
  std::uint64_t submitted_ = 0;            // the store's thread's own
  std::atomic<std::uint32_t> wakes_{0};
  std::atomic<bool> sleeping_{false};
};

}  // namespace cb
