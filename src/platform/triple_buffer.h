#pragma once
// A value one thread publishes and one other thread reads, without a lock on either side: three
// copies, one the writer fills, one the reader reads, one in between that an atomic exchange
// swaps with either. Neither side ever waits for the other, and the reader keeps the latest copy
// it took until a newer one is published. Each copy is only touched by the side that holds it,
// so whatever it owns (a string's buffer) is allocated and freed by the writer alone.

#include <atomic>
#include <cstdint>

namespace cb {

template <typename T>
class TripleBuffer {
 public:
  /// Writer side: the copy to fill; it holds whatever was published two times before.
  T& back() { return slots_[back_]; }
  /// Writer side: makes back() the latest value.
  void publish() { back_ = middle_.exchange(back_ | kFresh, std::memory_order_acq_rel) & kIndex; }

  /// Reader side: the latest value published (a default T before the first).
  const T& read() {
    if (middle_.load(std::memory_order_relaxed) & kFresh) {
      front_ = middle_.exchange(front_, std::memory_order_acq_rel) & kIndex;
    }
    return slots_[front_];
  }

 private:
  static constexpr std::uint8_t kIndex = 3, kFresh = 4;
  T slots_[3];
  std::uint8_t back_ = 0;                 // writer's
  std::atomic<std::uint8_t> middle_{1};   // shared: an index, and kFresh while unread
  std::uint8_t front_ = 2;                // reader's
};

}  // namespace cb
