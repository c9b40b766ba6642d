#include "platform/sqlite_backend.h"

#include "platform/input_file.h"
#include "platform/key_value_store.h"
#include "platform/sqlite_saved_file.h"
#include "platform/sqlite_seal.h"
#include "platform/store_hand_off.h"
#include "platform/triple_buffer.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <iostream>
#include <map>
#include <optional>
#include <mutex>
#include <thread>
#include <utility>

namespace cb {

namespace fs = std::filesystem;
using sqlite::Inspection;
using sqlite::Statement;
using sqlite::one_line;
using sqlite::prepare;

// ---------------------------------------------------------------------------------------------
// The connection and its writer thread.

struct SqliteBackend::Impl {
  using Batch = StoreHandOff::Batch;
  /// What the writer tells the store's thread about its latest commit.
  struct Status {
    std::string problem;               // why it failed; empty after a good one
    std::vector<std::string> unsaved;  // keys pending after that failure
  };

  fs::path file;
  int lock_fd = -1;     // citybus.lock
  int db_lock_fd = -1;  // citybus.db itself: holds even if the lock file is deleted
  sqlite3* db = nullptr;
  std::vector<StoreEntry> loaded;
  Statement begin, commit, rollback, upsert, clear, count_commit;
  // Writer-thread only once open: the commit count, and the seal file that follows it.
  bool sealed = false;
  sqlite::Seal seal;
  sqlite::SealFile seal_file;
  sqlite::SealRecord seal_record;

  // Nothing the store's thread does while playing waits for the writer: batches go over without a
  // lock, the status comes back as a snapshot the writer publishes, the statistics as atomics.
  // Only wait_durable (at exit, going to the background) takes a lock the writer takes too.
  StoreHandOff hand_off;
  mutable TripleBuffer<Status> status;
  bool status_shows_problem = false;  // writer's: what it published last
  std::atomic<std::uint64_t> transactions{0};
  std::atomic<double> last_transaction_seconds{0.0};
  std::atomic<bool> stopping{false};
  std::mutex durable_mutex;
  std::condition_variable durable_done;
  std::uint64_t processed = 0;  // seq of the latest batch the writer has finished (durable_mutex)
  bool durable_ok = true;       // durable_mutex
  std::thread writer;

  // Writer-thread only: batches not yet committed (kept for a retry when a commit fails).
  bool pending_replace = false;
  std::map<std::string, StoredValue, std::less<>> pending;
  bool failure_reported = false;

  ~Impl() {
    if (writer.joinable()) {
      stopping.store(true, std::memory_order_release);
      hand_off.wake();
      writer.join();
    }
    for (Statement* st : {&begin, &commit, &rollback, &upsert, &clear, &count_commit}) {
      sqlite3_finalize(st->s);
      st->s = nullptr;
    }
    if (db) sqlite3_close_v2(db);
    // After SQLite has closed the file: closing another descriptor of it earlier would drop
    // SQLite's own POSIX locks.
    if (db_lock_fd >= 0) ::close(db_lock_fd);
    if (lock_fd >= 0) ::close(lock_fd);  // releases the flock
  }

  bool prepare_all() {
    return prepare(db, "BEGIN IMMEDIATE", begin) && prepare(db, "COMMIT", commit) &&
           prepare(db, "ROLLBACK", rollback) &&
           prepare(db, "INSERT OR REPLACE INTO saved (key, type, value, checksum) VALUES (?1, ?2, ?3, ?4)",
                   upsert) &&
           prepare(db, "DELETE FROM saved", clear) && prepare(db, "UPDATE seal SET commits = ?1", count_commit);
  }

  static bool run(sqlite3_stmt* st) {
    int rc = sqlite3_step(st);
    sqlite3_reset(st);
    return rc == SQLITE_DONE;
  }

  bool put(const StoreEntry& e) {
    sqlite3_stmt* st = upsert.s;
    sqlite3_bind_text(st, 1, e.key.data(), static_cast<int>(e.key.size()), SQLITE_STATIC);
    const std::string_view type = type_name(type_of(e.value));
    sqlite3_bind_text(st, 2, type.data(), static_cast<int>(type.size()), SQLITE_STATIC);
    if (const int* i = std::get_if<int>(&e.value)) {
      sqlite3_bind_int(st, 3, *i);
    } else if (const float* f = std::get_if<float>(&e.value)) {
      sqlite3_bind_double(st, 3, static_cast<double>(*f));
    } else {
      const std::string& s = std::get<std::string>(e.value);
      sqlite3_bind_text(st, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
    }
    sqlite3_bind_int(st, 4, sqlite::row_checksum(e));
    bool ok = run(st);
    sqlite3_clear_bindings(st);
    return ok;
  }

  /// Writes every pending batch in one transaction; on failure they stay pending.
  bool commit_pending() {
    if (!pending_replace && pending.empty()) return true;
    auto started = std::chrono::steady_clock::now();
    bool ok = run(begin.s);
    if (ok && pending_replace) ok = run(clear.s);
    std::size_t written = 0;
    for (auto it = pending.begin(); ok && it != pending.end(); ++it) {
      ok = put(StoreEntry{it->first, it->second});
      if (++written % kRowsBetweenYields == 0) sched_yield();
    }
    if (ok && sealed) {
      sqlite3_bind_int64(count_commit.s, 1, seal.commits + 1);
      ok = run(count_commit.s);
    }
    if (ok) ok = run(commit.s);
    if (!ok) {
      std::string error = one_line(sqlite3_errmsg(db));
      if (!sqlite3_get_autocommit(db)) run(rollback.s);
      if (!failure_reported) {
        std::cerr << "citybus: could not save to " << file.string() << " (" << error << "); will retry\n";
        failure_reported = true;
      }
      Status& told = status.back();
      told.problem = std::move(error);
      told.unsaved.clear();
      for (const auto& [key, value] : pending) told.unsaved.push_back(key);
      status.publish();
      status_shows_problem = true;
      return false;
    }
    if (sealed) {
      ++seal.commits;
      write_seal();
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    if (failure_reported) std::cerr << "citybus: saving to " << file.string() << " works again\n";
    failure_reported = false;
    pending_replace = false;
    pending.clear();
    last_transaction_seconds.store(seconds, std::memory_order_relaxed);
    transactions.fetch_add(1, std::memory_order_release);
    if (status_shows_problem) {
      Status& told = status.back();
      told.problem.clear();
      told.unsaved.clear();
      status.publish();
      status_shows_problem = false;
    }
    return true;
  }

  /// After a commit has returned: the seal names it, with the first of the keys it wrote.
  void write_seal() {
    seal_record.store_id = seal.store_id;
    seal_record.commits = seal.commits;
    seal_record.key_count = pending.size();
    seal_record.keys.resize(std::min(pending.size(), sqlite::kSealKeys));
    auto it = pending.begin();
    for (std::string& key : seal_record.keys) key.assign((it++)->first);
    seal_file.write(seal_record);
  }

  /// Copies the batch into the pending set: the batch itself goes back to the store's thread.
  void merge(const Batch& batch) {
    if (batch.kind == Batch::Kind::Replace) {
      pending_replace = true;
      pending.clear();
    }
    for (const StoreEntry& e : batch.entries()) {
      if (auto it = pending.find(e.key); it != pending.end()) {
        it->second = e.value;
      } else {
        pending.emplace(e.key, e.value);
      }
    }
  }

  bool has_pending() const { return pending_replace || !pending.empty(); }

  // Where the writer shares a core with the frame thread, a whole transaction's work (about a
  // millisecond for the full catalogue) would hold a frame up that long. So the writer offers the
  // core back after every few rows and every batch it takes in: the scheduler then runs a waiting
  // frame first. With nothing else waiting for the core, sched_yield returns at once.
  static constexpr std::size_t kRowsBetweenYields = 16;

  void writer_loop() {
    for (;;) {
      const std::uint32_t wakes = hand_off.wakes();
      const bool stop = stopping.load(std::memory_order_acquire);
      Batch* batches = hand_off.take_all();
      if (!batches) {
        if (stop) break;  // nothing left to write
        // While a failed commit waits (a full disk, say), try again every second on our own.
        if (!has_pending()) {
          hand_off.wait(wakes, std::nullopt);
        } else if (!hand_off.wait(wakes, std::chrono::milliseconds(1000))) {
          commit_pending();
        }
        continue;
      }
      bool durable = false;
      std::uint64_t last = 0;
      for (const Batch* b = batches; b; b = b->next) {
        durable = durable || b->kind == Batch::Kind::Durable;
        merge(*b);
        last = b->seq;
        sched_yield();
      }
      hand_off.give_back(batches);
      bool ok = commit_pending();
      if (durable && ok) {
        // Every commit is already synced (synchronous=FULL); this folds the log into the file.
        int rc = sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
        ok = rc == SQLITE_OK;
      }
      {
        std::lock_guard lock(durable_mutex);
        processed = last;
        if (durable) durable_ok = ok;
      }
      durable_done.notify_all();
    }
    commit_pending();  // a last try for batches whose commit failed
  }
};

SqliteBackend::SqliteBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {
  Impl* writer_side = impl_.get();
  impl_->writer = std::thread([writer_side] { writer_side->writer_loop(); });
}

SqliteBackend::~SqliteBackend() = default;

std::vector<StoreEntry> SqliteBackend::load_all() { return std::move(impl_->loaded); }

void SqliteBackend::write(std::span<const StoreEntry> batch) {
  impl_->hand_off.submit(Impl::Batch::Kind::Write, batch);
}

void SqliteBackend::replace_all(std::span<const StoreEntry> entries) {
  impl_->hand_off.submit(Impl::Batch::Kind::Replace, entries);
}

bool SqliteBackend::wait_durable() {
  const std::uint64_t seq = impl_->hand_off.submit(Impl::Batch::Kind::Durable, {});
  std::unique_lock lock(impl_->durable_mutex);
  impl_->durable_done.wait(lock, [&] { return impl_->processed >= seq; });
  return impl_->durable_ok;
}

std::string SqliteBackend::save_problem() const { return impl_->status.read().problem; }

std::vector<std::string> SqliteBackend::unsaved_keys() const { return impl_->status.read().unsaved; }

WriterStats SqliteBackend::stats() const {
  WriterStats s;
  s.transactions = impl_->transactions.load(std::memory_order_acquire);
  s.last_transaction_seconds = impl_->last_transaction_seconds.load(std::memory_order_relaxed);
  return s;
}

const fs::path& SqliteBackend::file() const { return impl_->file; }

// ---------------------------------------------------------------------------------------------
// Opening.

namespace {

using Impl = SqliteBackend::Impl;

BackendOpening not_saving(std::string message) {
  BackendOpening o;
  o.status = BackendOpening::Status::NotSaving;
  o.message = one_line(std::move(message) + "; playing on without saving");
  return o;
}

BackendOpening refused(const fs::path& dir) {
  BackendOpening o;
  o.status = BackendOpening::Status::Refused;
  o.message = "another citybus is using " + dir.string();
  return o;
}

/// Opens and checks the database for writing; Ours or Fresh leave `impl.db` ready.
Inspection open_database(Impl& impl, const RowCheck& check) {
  constexpr int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  if (sqlite3_open_v2(impl.file.c_str(), &impl.db, flags, nullptr) != SQLITE_OK) {
    return sqlite::unusable(impl.db ? sqlite3_errmsg(impl.db) : "out of memory");
  }
  sqlite3_extended_result_codes(impl.db, 1);
  sqlite3_busy_timeout(impl.db, 1000);
  Inspection found = sqlite::inspect(impl.db, check);
  if (found.kind == Inspection::Kind::Fresh) {
    if (sqlite3_exec(impl.db, sqlite::kSchema, nullptr, nullptr, nullptr) != SQLITE_OK) {
      return sqlite::failed(impl.db, sqlite3_errcode(impl.db));
    }
  }
  if (found.kind != Inspection::Kind::Ours && found.kind != Inspection::Kind::Fresh) return found;
  if (sqlite3_db_readonly(impl.db, "main") == 1) return sqlite::unusable("the file is read-only");
  // WAL: a commit is one append to the log, so a kill at any moment leaves some whole commit.
  // FULL: that append is synced before the commit returns (on the writer thread), so a power cut
  // loses at most the last flush.
  if (sqlite3_exec(impl.db, "PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL;", nullptr, nullptr, nullptr) !=
      SQLITE_OK) {
    return sqlite::failed(impl.db, sqlite3_errcode(impl.db));
  }
  if (Inspection problem; !found.current_format && !sqlite::upgrade(impl.db, problem)) return problem;
  if (found.kind == Inspection::Kind::Ours && found.current_format) {
    impl.seal = found.seal;
    impl.sealed = true;
  } else {
    impl.sealed = sqlite::read_seal(impl.db, impl.seal);
  }
  if (!impl.prepare_all()) return sqlite::failed(impl.db, sqlite3_errcode(impl.db));
  return found;
}

void close_database(Impl& impl) {
  for (sqlite::Statement* st :
       {&impl.begin, &impl.commit, &impl.rollback, &impl.upsert, &impl.clear, &impl.count_commit}) {
    sqlite3_finalize(st->s);
    st->s = nullptr;
  }
  sqlite3_close_v2(impl.db);
  impl.db = nullptr;
}

/// Makes a new, empty save under `file`'s name in one step: built beside it, then renamed. So
/// citybus.db never exists half-made, and an empty citybus.db is always someone else's doing.
bool create_fresh(const fs::path& file, std::string& error) {
  const fs::path temp = file.string() + "-new";
  std::error_code ec;
  for (const char* suffix : {"", "-journal", "-wal", "-shm"}) fs::remove(temp.string() + suffix, ec);
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(temp.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_exec(db, sqlite::kSchema, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) error = db ? sqlite3_errmsg(db) : "out of memory";
  sqlite3_close_v2(db);
  if (rc == SQLITE_OK) fs::rename(temp, file, ec);
  if (rc == SQLITE_OK && ec) error = ec.message();
  if (rc != SQLITE_OK || ec) {
    fs::remove(temp, ec);
    return false;
  }
  return true;
}

enum class DbLock { Held, Taken, Failed };

/// Locks citybus.db itself, so a second game is refused even when the lock file was deleted.
/// flock is apart from SQLite's POSIX locks; the descriptor stays open until SQLite has closed.
DbLock lock_database_file(Impl& impl) {
  if (impl.db_lock_fd >= 0) ::close(impl.db_lock_fd);
  impl.db_lock_fd = ::open(impl.file.c_str(), O_RDONLY | O_CLOEXEC);
  if (impl.db_lock_fd < 0) return errno == ENOENT ? DbLock::Held : DbLock::Failed;
  if (::flock(impl.db_lock_fd, LOCK_EX | LOCK_NB) == 0) return DbLock::Held;
  const bool taken = errno == EWOULDBLOCK;
  ::close(impl.db_lock_fd);
  impl.db_lock_fd = -1;
  return taken ? DbLock::Taken : DbLock::Failed;
}

/// `path` as an SQLite URI file name.
std::string uri_of(const fs::path& path) {
  std::string uri = "file:";
  for (char c : path.string()) {
    if (c == '%' || c == '?' || c == '#') {
      static constexpr char kHex[] = "0123456789ABCDEF";
      uri += '%';
      uri += kHex[(static_cast<unsigned char>(c) >> 4) & 0xf];
      uri += kHex[static_cast<unsigned char>(c) & 0xf];
    } else {
      uri += c;
    }
  }
  return uri;
}

/// A seal file ahead of the database's own count means the log lost commits after they returned.
/// A missing, torn or older seal, or one of another database, says nothing.
void compare_seal(const fs::path& file, const sqlite::Seal& seal, SaveDamage& damage) {
  const std::optional<sqlite::SealRecord> record = sqlite::read_seal_file(sqlite::seal_path(file));
  if (!record || record->store_id != seal.store_id || record->commits <= seal.commits) return;
  damage.lost_saves = static_cast<std::uint64_t>(record->commits - seal.commits);
  damage.lost_key_count = record->key_count;
  damage.lost_keys = record->keys;
}

/// The file read without writing a byte (as immutable when even the log's index cannot be made,
/// or first when the log holds nothing, so that not even an empty log is created). A Damaged
/// verdict carries the rows that still read; the first Ours or Damaged verdict wins. Damage SQLite
/// does not notice goes into `damage`.
Inspection read_as_is(const fs::path& file, const RowCheck& check, bool immutable_first, SaveDamage& damage) {
  std::vector<std::string> names = {uri_of(file), uri_of(file) + "?immutable=1"};
  if (immutable_first) std::swap(names[0], names[1]);
  std::optional<Inspection> first;
  for (const std::string& name : names) {
    sqlite3* db = nullptr;
    const int flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(name.c_str(), &db, flags, nullptr) != SQLITE_OK) {
      if (!first) first = sqlite::unusable(db ? sqlite3_errmsg(db) : "out of memory");
      sqlite3_close_v2(db);
      continue;
    }
    Inspection found = sqlite::inspect(db, check);
    if (found.kind == Inspection::Kind::Ours) {
      damage.failed_check = std::move(found.failed_check);
      if (sqlite::Seal seal; sqlite::read_seal(db, seal)) compare_seal(file, seal, damage);
    }
    if (found.kind == Inspection::Kind::Damaged) found.entries = sqlite::salvage(db, check).entries;
    sqlite3_close_v2(db);
    if (found.kind == Inspection::Kind::Ours || found.kind == Inspection::Kind::Damaged) return found;
    if (!first) first = std::move(found);
  }
  return std::move(*first);
}

std::string plural(std::size_t n, const char* one) { return std::to_string(n) + " " + one + (n == 1 ? "" : "s"); }

/// `"a", "b" and 3 more`: the first keys of `total`, each escaped.
std::string key_list(const std::vector<std::string>& keys, std::uint64_t total) {
  std::string out;
  const std::size_t shown = std::min(keys.size(), sqlite::kSealKeys);
  for (std::size_t i = 0; i < shown; ++i) out += (i ? ", \"" : "\"") + printable(keys[i], 60) + "\"";
  if (total > shown) out += " and " + std::to_string(total - shown) + " more";
  return out;
}

/// The one line that tells `damage`, after the message already made (if any).
void tell(const fs::path& file, const SaveDamage& damage, std::string& message) {
  if (!damage.any()) return;
  std::string line = "saved data " + file.string() + ": ";
  if (const std::size_t n = damage.failed_check.size(); n > 0) {
    line += plural(n, "saved key") +
            (n == 1 ? " failed its check and is not used: " : " failed their check and are not used: ") +
            key_list(damage.failed_check, n);
  }
  if (damage.lost_saves > 0) {
    if (!damage.failed_check.empty()) line += "; ";
    std::string keys;
    if (damage.lost_key_count > 0) {
      keys = (damage.lost_key_count == 1 ? "key " : "keys ") + key_list(damage.lost_keys, damage.lost_key_count);
    }
    if (damage.lost_saves == 1) {
      line += "the last save" + (keys.empty() ? "" : " (" + keys + ")") + " was lost before it reached the disk";
    } else {
      line += "the last " + std::to_string(damage.lost_saves) + " saves were lost before they reached the disk" +
              (keys.empty() ? "" : " (the latest: " + keys + ")");
    }
  }
  message = message.empty() ? one_line(std::move(line)) : message + "; " + one_line(std::move(line));
}

/// A save that reads but cannot be written: play with its progress, save nothing.
BackendOpening read_only(const fs::path& file, const RowCheck& check, const std::string& reason) {
  std::error_code ec;
  Inspection found = sqlite::unusable(reason);
  SaveDamage damage;
  if (fs::exists(file, ec)) found = read_as_is(file, check, false, damage);
  if (found.kind != Inspection::Kind::Ours && found.kind != Inspection::Kind::Damaged) {
    return not_saving("cannot use saved data " + file.string() + " (" + reason + ")");
  }
  BackendOpening o;
  o.status = BackendOpening::Status::ReadOnly;
  o.entries = std::move(found.entries);
  o.ignored = std::move(found.ignored);
  o.message = one_line("saved data " + file.string() + " cannot be written (" + reason +
                       "); playing with the saved progress, but nothing will be saved");
  tell(file, damage, o.message);
  o.damage = std::move(damage);
  return o;
}

/// Writes rows rescued from a damaged save into the fresh one, in one transaction.
bool write_rescued(Impl& impl, const std::vector<StoreEntry>& rows) {
  if (rows.empty()) return true;
  bool ok = Impl::run(impl.begin.s);
  for (std::size_t i = 0; ok && i < rows.size(); ++i) ok = impl.put(rows[i]);
  if (ok) ok = Impl::run(impl.commit.s);
  if (!ok && !sqlite3_get_autocommit(impl.db)) Impl::run(impl.rollback.s);
  return ok;
}

}  // namespace

BackendOpening open_sqlite_backend(const fs::path& dir, const RowCheck& check) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec || !fs::is_directory(dir, ec)) {
    return not_saving("cannot create data directory " + dir.string() + " (" +
                      (ec ? ec.message() : std::string("not a directory")) + ")");
  }
  auto impl = std::make_unique<Impl>();
  impl->file = dir / "citybus.db";
  const fs::path lock_path = dir / "citybus.lock";
  impl->lock_fd = ::open(lock_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (impl->lock_fd < 0) {
    return read_only(impl->file, check, "data directory " + dir.string() + " is not writable: " + std::strerror(errno));
  }
  if (::flock(impl->lock_fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EWOULDBLOCK) return refused(dir);
    return not_saving("cannot lock " + lock_path.string() + " (" + std::strerror(errno) + ")");
  }
  if (lock_database_file(*impl) == DbLock::Taken) return refused(dir);

  BackendOpening opening;
  std::string problem;
  const bool existed = fs::exists(impl->file, ec);
  if (!existed && !create_fresh(impl->file, problem)) return read_only(impl->file, check, problem);
  if (!existed && lock_database_file(*impl) == DbLock::Taken) return refused(dir);

  Inspection found;
  // SQLite takes a file shorter than its 100-byte header for an empty database and would write a
  // fresh one over it; ours always hold the schema, so such a file is a truncated save.
  if (const auto size = existed ? fs::file_size(impl->file, ec) : 0; existed && !ec && size < 100) {
    found.kind = Inspection::Kind::Damaged;
    found.reason = size == 0 ? "the file is empty" : "the file is only " + plural(size, "byte") + " long";
  } else {
    found = open_database(*impl, check);
  }
  if (found.kind == Inspection::Kind::Foreign || found.kind == Inspection::Kind::Damaged) {
    sqlite::Salvage rescued;
    if (found.kind == Inspection::Kind::Damaged && impl->db) rescued = sqlite::salvage(impl->db, check);
    close_database(*impl);
    fs::path aside;
    std::string error;
    const char* what = found.kind == Inspection::Kind::Foreign ? "is not a citybus save" : "is damaged";
    if (!sqlite::move_aside(impl->file, aside, error)) {
      return not_saving("saved data " + impl->file.string() + " " + what + " (" + found.reason +
                        ") and could not be moved aside (" + error + ")");
    }
    std::string outcome = "started with fresh saved data";
    if (!rescued.entries.empty() || rescued.refused > 0) {
      outcome = "kept " + plural(rescued.entries.size(), "saved key") + " that still read, lost " +
                std::to_string(rescued.refused) + (rescued.broke_off ? " and whatever stood on the damaged part" : "");
    } else if (rescued.broke_off) {
      outcome = "nothing in it could be read; started with fresh saved data";
    }
    opening.message = one_line("saved data " + impl->file.string() + " " + what + " (" + found.reason +
                               "); moved it to " + aside.string() + " and " + outcome);
    if (!create_fresh(impl->file, problem)) return not_saving("cannot make fresh saved data (" + problem + ")");
    if (lock_database_file(*impl) == DbLock::Taken) return refused(dir);
    found = open_database(*impl, check);
    if ((found.kind == Inspection::Kind::Ours || found.kind == Inspection::Kind::Fresh) &&
        !write_rescued(*impl, rescued.entries)) {
      found = sqlite::failed(impl->db, sqlite3_errcode(impl->db));
    }
    if (found.kind == Inspection::Kind::Ours || found.kind == Inspection::Kind::Fresh) {
      found.entries = std::move(rescued.entries);
    }
  }
  if (found.kind != Inspection::Kind::Ours && found.kind != Inspection::Kind::Fresh) {
    close_database(*impl);
    BackendOpening fallback = read_only(impl->file, check, found.reason);
    if (!opening.message.empty()) fallback.message = opening.message + "; " + fallback.message;
    return fallback;
  }
  impl->loaded = std::move(found.entries);
  opening.ignored = std::move(found.ignored);
  opening.damage.failed_check = std::move(found.failed_check);
  if (impl->sealed) {
    compare_seal(impl->file, impl->seal, opening.damage);
    if (impl->seal_file.open(sqlite::seal_path(impl->file)) && opening.damage.lost_saves > 0) {
      // Told once: from now on the seal follows the file as it is.
      impl->seal_record = sqlite::SealRecord{impl->seal.store_id, impl->seal.commits, 0, {}};
      impl->seal_file.write(impl->seal_record);
    }
  }
  tell(impl->file, opening.damage, opening.message);
  opening.status = BackendOpening::Status::Ready;
  opening.backend = std::make_unique<SqliteBackend>(std::move(impl));
  return opening;
}

StoreOpening open_saved_store(const fs::path& dir, const RowCheck& check) {
  BackendOpening backend = open_sqlite_backend(dir, check);
  StoreOpening opening;
  opening.message = std::move(backend.message);
  opening.ignored = std::move(backend.ignored);
  opening.damage = std::move(backend.damage);
  switch (backend.status) {
    case BackendOpening::Status::Ready:
      opening.store = std::make_unique<KeyValueStore>(std::move(backend.backend));
      opening.saving = true;
      break;
    case BackendOpening::Status::ReadOnly:
      opening.store = std::make_unique<KeyValueStore>(std::move(backend.entries));
      opening.store->set_not_saving_reason("the saved data cannot be written");
      opening.read_only = true;
      break;
    case BackendOpening::Status::NotSaving:
      opening.store = std::make_unique<KeyValueStore>();
      opening.store->set_not_saving_reason("the data folder cannot be used");
      break;
    case BackendOpening::Status::Refused:
      opening.refused = true;
      break;
  }
  return opening;
}

namespace {

/// A descriptor closed with its owner.
struct Descriptor {
  int fd = -1;
  explicit Descriptor(int f) : fd(f) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

/// Takes a shared flock on the file; false only when a game holds its own (exclusive) one there. A
/// file that could not be opened (missing, not readable) holds no lock to wait for.
bool share_lock(const Descriptor& d) {
  return d.fd < 0 || ::flock(d.fd, LOCK_SH | LOCK_NB) == 0 || errno != EWOULDBLOCK;
}

}  // namespace

SavedReading read_saved_data(const fs::path& dir, const RowCheck& check) {
  SavedReading reading;
  const fs::path file = dir / "citybus.db";
  // Shared, so that two looks can run together while a game, which locks alone, is kept out.
  // O_NONBLOCK: a FIFO put in their place must not hang the look.
  const Descriptor lock(::open((dir / "citybus.lock").c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  const Descriptor db_lock(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (!share_lock(lock) || !share_lock(db_lock)) {
    reading.status = SavedReading::Status::Refused;
    reading.message = "another citybus is using " + dir.string();
    return reading;
  }
  std::error_code ec;
  if (!fs::exists(file, ec)) {
    reading.status = SavedReading::Status::Read;
    return reading;
  }
  const auto size = fs::file_size(file, ec);
  const auto wal_size = fs::file_size(file.string() + "-wal", ec);
  Inspection found;
  if (size < 100) {  // as the game sees it: a truncated save
    found.kind = Inspection::Kind::Damaged;
    found.reason = size == 0 ? "the file is empty" : "the file is only " + plural(size, "byte") + " long";
  } else {
    found = read_as_is(file, check, ec || wal_size == 0, reading.damage);
  }
  switch (found.kind) {
    case Inspection::Kind::Ours:
    case Inspection::Kind::Fresh: reading.status = SavedReading::Status::Read; break;
    case Inspection::Kind::Damaged:
      reading.status = SavedReading::Status::Read;
      reading.message = one_line("saved data " + file.string() + " is damaged (" + found.reason + "); " +
                                 plural(found.entries.size(), "saved key") +
                                 " still read; the file stays where it is until the game next starts");
      break;
    case Inspection::Kind::Foreign:
      reading.message = one_line("saved data " + file.string() + " is not a citybus save (" + found.reason + ")");
      break;
    case Inspection::Kind::Unusable:
      reading.message = one_line("cannot read saved data " + file.string() + " (" + found.reason + ")");
      break;
  }
  reading.entries = std::move(found.entries);
  reading.ignored = std::move(found.ignored);
  tell(file, reading.damage, reading.message);
  return reading;
}

}  // namespace cb
