#pragma once
// Saved data in one SQLite file, citybus.db, in the data directory: WAL journal synced on every
// commit, one table, one transaction per batch, written on the backend's own thread. citybus.lock
// in the same directory and citybus.db itself are held (flock) for the backend's life so that only
// one game process writes there, even when someone deletes the lock file.

#include "platform/store_backend.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace cb {

class KeyValueStore;

struct WriterStats {
  std::uint64_t transactions = 0;         ///< batches committed
  double last_transaction_seconds = 0.0;  ///< BEGIN to COMMIT of the latest one, and its seal written
};

/// Damage found at open inside a save SQLite still reads. The game plays with the rest.
struct SaveDamage {
  /// Keys whose row fails its checksum, sorted: not used (they read as missing), and left in the
  /// file as they are until the game writes them again.
  std::vector<std::string> failed_check;
  /// Commits the seal file saw made that the file no longer holds (its log lost them).
  std::uint64_t lost_saves = 0;
  std::uint64_t lost_key_count = 0;    ///< keys the latest lost commit wrote
  std::vector<std::string> lost_keys;  ///< the first of them, sorted
  bool any() const { return !failed_check.empty() || lost_saves > 0; }
};

class SqliteBackend final : public StoreBackend {
 public:
  struct Impl;
  explicit SqliteBackend(std::unique_ptr<Impl> impl);
  /// Writes what is still queued, then closes the file and releases the lock.
  ~SqliteBackend() override;
  SqliteBackend(const SqliteBackend&) = delete;
  SqliteBackend& operator=(const SqliteBackend&) = delete;

  std::vector<StoreEntry> load_all() override;
  void write(std::span<const StoreEntry> batch) override;
  void replace_all(std::span<const StoreEntry> entries) override;
  /// Commits the queue, then checkpoints the WAL into the database file with fsync.
  bool wait_durable() override;
  std::string save_problem() const override;
  std::vector<std::string> unsaved_keys() const override;

  /// Any thread.
  WriterStats stats() const;
  const std::filesystem::path& file() const;

 private:
  std::unique_ptr<Impl> impl_;
};

struct BackendOpening {
  enum class Status {
    Ready,      ///< backend set; message may say that a damaged file was moved aside
    ReadOnly,   ///< the saved data reads but cannot be written: `entries` holds it, nothing is saved
    NotSaving,  ///< the directory or file cannot be written: play on without saving
    Refused,    ///< another process holds the directory's lock
  };
  Status status = Status::NotSaving;
  std::unique_ptr<SqliteBackend> backend;
  std::vector<StoreEntry> entries;  ///< ReadOnly: the saved progress
  SaveDamage damage;                ///< Ready or ReadOnly: also told in `message`
  std::string message;  ///< one line for stderr, without a program prefix; empty: nothing to say
  /// One line for stderr per saved row the game does not use (see RowCheck); the row stays in the
  /// file as it is until the game sets that key or an import replaces everything.
  std::vector<std::string> ignored;
};

/// Creates `dir` if needed, takes its lock and opens (or creates) citybus.db. A row that `check`
/// refuses or that does not read as its type is left in the file and reported in `ignored`. A
/// file that is not a citybus save, or that SQLite finds damaged (an empty file included), is
/// renamed to citybus.db.damaged-<time>, never deleted; a fresh one is made holding every row of a
/// damaged save that still reads and passes `check`. A save that cannot be written opens read-only.
/// Damage SQLite does not notice (a row failing its checksum, commits lost from the log) is
/// reported in `damage` and the message, and the file is kept.
BackendOpening open_sqlite_backend(const std::filesystem::path& dir, const RowCheck& check = {});

struct StoreOpening {
  std::unique_ptr<KeyValueStore> store;  ///< null only when refused
  bool saving = false;                   ///< false: memory only, nothing will be saved
  bool read_only = false;                ///< not saving, but the store holds the saved progress
  bool refused = false;                  ///< another citybus uses the directory: exit non-zero
  SaveDamage damage;                     ///< what the open found wrong in a save it kept
  std::string message;  ///< one line for stderr, without a program prefix; empty: nothing to say
  std::vector<std::string> ignored;  ///< as BackendOpening::ignored
};

/// The game's saved store for `dir`: SQLite-backed, or memory-only when it cannot save there
/// (holding the saved progress when that at least reads).
StoreOpening open_saved_store(const std::filesystem::path& dir, const RowCheck& check = {});

struct SavedReading {
  enum class Status {
    Read,        ///< `entries` holds the saved data (none when there is no citybus.db)
    Unreadable,  ///< not a citybus save, or out of reach: `message` says which
    Refused,     ///< another process holds the directory's lock
  };
  Status status = Status::Unreadable;
  std::vector<StoreEntry> entries;   ///< the rows the game uses; of a damaged file, those that read
  std::vector<std::string> ignored;  ///< as BackendOpening::ignored
  SaveDamage damage;                 ///< as BackendOpening::damage; also told in `message`
  std::string message;  ///< one line: a damaged file, or why nothing reads; empty: nothing to say
};

/// The saved data of `dir` as the file holds it, for a look from outside the game: takes the lock
/// only to share it, creates nothing, writes nothing and moves nothing, not even a damaged file.
SavedReading read_saved_data(const std::filesystem::path& dir, const RowCheck& check = {});

}  // namespace cb
