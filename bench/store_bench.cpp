// Saved data: what a frame pays for sets, what the writer pays for a full flush, what opening costs.

#include "platform/key_value_store.h"
#include "platform/sqlite_backend.h"
#include "state/save_transfer.h"
#include "state/saved_keys.h"

#include <benchmark/benchmark.h>
#include <sched.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct ScratchDir {
  fs::path path;
  ScratchDir() {
    std::string pattern = (fs::temp_directory_path() / "citybus-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path = pattern;
  }
  ~ScratchDir() {
    std::error_code ignored;
    fs::remove_all(path, ignored);
  }
};

/// Gives every catalogue key a value that depends on `round`, so each call dirties them all.
void set_every_key(cb::KeyValueStore& store, int round) {
  for (const cb::KeyInfo& key : cb::saved_key_catalogue()) {
    switch (key.type) {
      case cb::ValueType::Integer: store.SetInt(key.text, round); break;
      case cb::ValueType::Float: store.SetFloat(key.text, static_cast<float>(round) * 0.5f); break;
      case cb::ValueType::String: store.SetString(key.text, "value of round " + std::to_string(round)); break;
    }
  }
}

cb::SqliteBackend* open_store(const fs::path& dir, std::unique_ptr<cb::KeyValueStore>& store) {
  cb::BackendOpening opening = cb::open_sqlite_backend(dir);
  if (opening.status != cb::BackendOpening::Status::Ready) throw std::runtime_error(opening.message);
  cb::SqliteBackend* backend = opening.backend.get();
  store = std::make_unique<cb::KeyValueStore>(std::move(opening.backend));
  return backend;
}

// A frame of play: four sets of the kinds the game makes, then the engine's end-of-frame tick.
void BM_FrameSettingFourKeys(benchmark::State& state) {
  ScratchDir dir;
  std::unique_ptr<cb::KeyValueStore> store;
  open_store(dir.path, store);
  set_every_key(*store, 0);
  store->sync();
  double now = 0.0;
  int n = 0;
  for (auto _ : state) {
    ++n;
    store->SetInt(cb::keys::coins, 25000 + n);
    store->SetFloat(cb::keys::Music, static_cast<float>(n & 255) / 255.0f);
    store->SetString(cb::keys::SavedDate, (n & 1) ? "6/1/2024 12:00:00 PM" : "6/2/2024 12:00:00 PM");
    store->SetInt(cb::keys::LvlEngine(n & 3), n & 7);
    now += 1.0 / 60.0;
    store->tick(now);
  }
  store->sync();
}
BENCHMARK(BM_FrameSettingFourKeys);

// The frame thread's share of a flush of every key: copying the batch and queueing it.
void BM_HandOff155DirtyKeys(benchmark::State& state) {
  ScratchDir dir;
  std::unique_ptr<cb::KeyValueStore> store;
  cb::SqliteBackend* backend = open_store(dir.path, store);
  int round = 0;
  for (auto _ : state) {
    set_every_key(*store, ++round);
    auto start = Clock::now();
    store->flush();
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    backend->wait_durable();
  }
}
// Each iteration also waits for the disk, untimed: a fixed count keeps the run short however
// quick the hand-off is.
BENCHMARK(BM_HandOff155DirtyKeys)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(3000);

// The writer's share: one transaction writing every catalogue key into SQLite.
void BM_WriterTransactionOf155Keys(benchmark::State& state) {
  ScratchDir dir;
  std::unique_ptr<cb::KeyValueStore> store;
  cb::SqliteBackend* backend = open_store(dir.path, store);
  int round = 0;
  for (auto _ : state) {
    set_every_key(*store, ++round);
    store->flush();
    backend->wait_durable();  // its checkpoint comes after the measured transaction
    state.SetIterationTime(backend->stats().last_transaction_seconds);
  }
}
BENCHMARK(BM_WriterTransactionOf155Keys)->UseManualTime()->Unit(benchmark::kMicrosecond);

/// Run with two or more cores allowed (taskset -c A,B), keeps the calling thread on the first of
/// them and moves every other thread of the process (the store's writer) to the rest; with one,
/// they share it. Restores the calling thread's cores when it ends.
class WriterApart {
 public:
  WriterApart() {
    sched_getaffinity(0, sizeof allowed_, &allowed_);
    if (CPU_COUNT(&allowed_) < 2) return;
    int first = 0;
    while (!CPU_ISSET(first, &allowed_)) ++first;
    cpu_set_t mine, rest = allowed_;
    CPU_ZERO(&mine);
    CPU_SET(first, &mine);
    CPU_CLR(first, &rest);
    const pid_t self = gettid();
    for (const fs::directory_entry& task : fs::directory_iterator("/proc/self/task")) {
      const pid_t tid = static_cast<pid_t>(std::stol(task.path().filename().string()));
      sched_setaffinity(tid, sizeof(cpu_set_t), tid == self ? &mine : &rest);
    }
    apart_ = true;
  }
  ~WriterApart() { sched_setaffinity(0, sizeof allowed_, &allowed_); }
  WriterApart(const WriterApart&) = delete;
  WriterApart& operator=(const WriterApart&) = delete;
  bool apart() const { return apart_; }

 private:
  cpu_set_t allowed_{};
  bool apart_ = false;
};

// A frame while the writer is saturated: the writer's queue is kept full of full-store batches
// (one queued every 100 µs, outside the measured span, faster than the writer can commit since
// each commit waits for the disk), and every frame hands its own batch over. "worst_us" is the
// slowest frame. A frame that had to sleep (a voluntary context switch: waiting on a lock the
// writer holds, say) counts in "blocked_frames", which must stay 0; a frame the scheduler took
// the core from counts in "preempted_frames" and is left out of "worst_running_us". Pinned to one
// core, the writer shares it with the frame; pinned to two, it has the second ("writer_apart").
void BM_FrameDuringSaturatedWriter(benchmark::State& state) {
  ScratchDir dir;
  std::unique_ptr<cb::KeyValueStore> store;
  cb::SqliteBackend* backend = open_store(dir.path, store);
  const WriterApart cores;
  std::vector<cb::StoreEntry> big;
  for (const cb::KeyInfo& key : cb::saved_key_catalogue()) big.push_back({std::string(key.text), cb::missing_value(key.type)});
  double now = 0.0, worst = 0.0, worst_running = 0.0;
  int n = 0, blocked = 0, preempted = 0;
  Clock::time_point last_flood;
  for (auto _ : state) {
    if (Clock::now() - last_flood >= std::chrono::microseconds(100)) {
      backend->write(big);
      last_flood = Clock::now();
    }
    rusage before{}, after{};
    getrusage(RUSAGE_THREAD, &before);
    const auto start = Clock::now();
    ++n;
    store->SetInt(cb::keys::coins, 25000 + n);
    store->SetFloat(cb::keys::Music, static_cast<float>(n & 255) / 255.0f);
    store->SetString(cb::keys::SavedDate, (n & 1) ? "6/1/2024 12:00:00 PM" : "6/2/2024 12:00:00 PM");
    store->SetInt(cb::keys::LvlEngine(n & 3), n & 7);
    now += 1.0;  // a hand-off every frame
    store->tick(now);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    getrusage(RUSAGE_THREAD, &after);
    worst = std::max(worst, seconds);
    const bool slept = after.ru_nvcsw != before.ru_nvcsw;
    const bool lost_core = after.ru_nivcsw != before.ru_nivcsw;
    blocked += slept;
    preempted += lost_core;
    if (!slept && !lost_core) worst_running = std::max(worst_running, seconds);
    state.SetIterationTime(seconds);
  }
  store->sync();
  state.counters["worst_us"] = worst * 1e6;
  state.counters["worst_running_us"] = worst_running * 1e6;
  state.counters["blocked_frames"] = blocked;
  state.counters["preempted_frames"] = preempted;
  state.counters["writer_apart"] = cores.apart();
}
BENCHMARK(BM_FrameDuringSaturatedWriter)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(20000);

// Start of the game: opening, checking and loading a store that holds every catalogue key, with
// the game's own row check.
void BM_OpenFullStore(benchmark::State& state) {
  ScratchDir dir;
  {
    std::unique_ptr<cb::KeyValueStore> store;
    open_store(dir.path, store);
    set_every_key(*store, 1);
  }
  const std::size_t keys = cb::saved_key_catalogue().size();
  for (auto _ : state) {
    auto start = Clock::now();
    cb::StoreOpening opening = cb::open_saved_store(dir.path, cb::saved_entry_ignored);
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    if (!opening.saving || opening.store->size() != keys || !opening.message.empty()) {
      const std::size_t read = opening.store ? opening.store->size() : 0;
      const std::string why = "the store did not open whole: " + std::to_string(read) + " of " +
                              std::to_string(keys) + " keys; " + opening.message;
      state.SkipWithError(why.c_str());
      break;
    }
  }
  state.counters["keys"] = static_cast<double>(keys);
}
BENCHMARK(BM_OpenFullStore)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
