#pragma once
// A fault-injecting file layer under SQLite for the store's tests: while installed it is SQLite's
// default, so the saved-data backend uses it unchanged. It can make every write fail as on a full
// disk, make files open read-only as in a read-only folder, and counts syncs to show durability.

#include <atomic>

namespace cb::test {

class FaultyVfs {
 public:
  /// Installs the layer as SQLite's default until destroyed; one at a time.
  FaultyVfs();
  ~FaultyVfs();
  FaultyVfs(const FaultyVfs&) = delete;
  FaultyVfs& operator=(const FaultyVfs&) = delete;

  std::atomic<bool> disk_full{false};  ///< writes fail with SQLITE_FULL
  std::atomic<bool> read_only{false};  ///< files opened from now on are read-only
  std::atomic<int> syncs{0};           ///< completed xSync calls on any file
  std::atomic<int> log_syncs{0};       ///< of those, on write-ahead logs
};

}  // namespace cb::test
