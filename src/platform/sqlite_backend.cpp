#include "platform/sqlite_backend.h"

#include "platform/key_value_store.h"
#include "platform/sqlite_saved_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <iostream>
#include <map>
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
  struct Job {
    enum class Kind { Write, Replace, Durable } kind;
    std::vector<StoreEntry> entries;
  };

  fs::path file;
  int lock_fd = -1;
  sqlite3* db = nullptr;
  std::vector<StoreEntry> loaded;
  Statement begin, commit, rollback, upsert, clear;

  std::mutex mutex;
  std::condition_variable wake, done;
  std::vector<Job> queue;
  std::uint64_t queued = 0;     // jobs handed over so far
  std::uint64_t processed = 0;  // jobs the writer has finished
  bool stopping = false;
  bool durable_ok = true;
  WriterStats stats;
  std::thread writer;

  // Writer-thread only: batches not yet committed (kept for a retry when a commit fails).
  bool pending_replace = false;
  std::map<std::string, StoredValue, std::less<>> pending;
  bool failure_reported = false;

  ~Impl() {
    if (writer.joinable()) {
      {
        std::lock_guard lock(mutex);
        stopping = true;
      }
      wake.notify_one();
      writer.join();
    }
    for (Statement* st : {&begin, &commit, &rollback, &upsert, &clear}) {
      sqlite3_finalize(st->s);
      st->s = nullptr;
    }
    if (db) sqlite3_close_v2(db);
    if (lock_fd >= 0) ::close(lock_fd);  // releases the flock
  }

  bool prepare_all() {
    return prepare(db, "BEGIN IMMEDIATE", begin) && prepare(db, "COMMIT", commit) &&
           prepare(db, "ROLLBACK", rollback) &&
           prepare(db, "INSERT OR REPLACE INTO saved (key, type, value) VALUES (?1, ?2, ?3)", upsert) &&
           prepare(db, "DELETE FROM saved", clear);
  }

  std::uint64_t submit(Job job) {
    std::uint64_t seq;
    {
      std::lock_guard lock(mutex);
      queue.push_back(std::move(job));
      seq = ++queued;
    }
    wake.notify_one();
    return seq;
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
    for (auto it = pending.begin(); ok && it != pending.end(); ++it) {
      ok = put(StoreEntry{it->first, it->second});
    }
    if (ok) ok = run(commit.s);
    if (!ok) {
      std::string error = sqlite3_errmsg(db);
      if (!sqlite3_get_autocommit(db)) run(rollback.s);
      if (!failure_reported) {
        std::cerr << "citybus: could not save to " << file.string() << " (" << one_line(error)
                  << "); will retry\n";
        failure_reported = true;
      }
      return false;
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    failure_reported = false;
    pending_replace = false;
    pending.clear();
    std::lock_guard lock(mutex);
    ++stats.transactions;
    stats.last_transaction_seconds = seconds;
    return true;
  }

  void merge(Job& job) {
    if (job.kind == Job::Kind::Replace) {
      pending_replace = true;
      pending.clear();
    }
    for (StoreEntry& e : job.entries) pending.insert_or_assign(std::move(e.key), std::move(e.value));
  }

  void writer_loop() {
    std::unique_lock lock(mutex);
    for (;;) {
      wake.wait(lock, [&] { return stopping || !queue.empty(); });
      if (queue.empty()) break;  // stopping, and nothing left to write
      std::vector<Job> jobs;
      jobs.swap(queue);
      lock.unlock();
      bool durable = false;
      for (Job& job : jobs) {
        durable = durable || job.kind == Job::Kind::Durable;
        merge(job);
      }
      bool ok = commit_pending();
      if (durable) {
        // In WAL mode with synchronous=NORMAL a checkpoint is what fsyncs the log and the file.
        int rc = sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
        ok = ok && rc == SQLITE_OK;
      }
      lock.lock();
      processed += jobs.size();
      if (durable) durable_ok = ok;
      done.notify_all();
    }
    lock.unlock();
    commit_pending();  // a last try for batches whose commit failed
  }
};

SqliteBackend::SqliteBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {
  Impl* writer_side = impl_.get();
  impl_->writer = std::thread([writer_side] { writer_side->writer_loop(); });
}

SqliteBackend::~SqliteBackend() = default;

std::vector<StoreEntry> SqliteBackend::load_all() { return std::move(impl_->loaded); }

void SqliteBackend::write(std::vector<StoreEntry> batch) {
  impl_->submit(Impl::Job{Impl::Job::Kind::Write, std::move(batch)});
}

void SqliteBackend::replace_all(std::vector<StoreEntry> entries) {
  impl_->submit(Impl::Job{Impl::Job::Kind::Replace, std::move(entries)});
}

bool SqliteBackend::wait_durable() {
  std::uint64_t seq = impl_->submit(Impl::Job{Impl::Job::Kind::Durable, {}});
  std::unique_lock lock(impl_->mutex);
  impl_->done.wait(lock, [&] { return impl_->processed >= seq; });
  return impl_->durable_ok;
}

WriterStats SqliteBackend::stats() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->stats;
}

const fs::path& SqliteBackend::file() const { return impl_->file; }

// ---------------------------------------------------------------------------------------------
// Opening.

namespace {

BackendOpening not_saving(std::string message) {
  BackendOpening o;
  o.status = BackendOpening::Status::NotSaving;
  o.message = one_line(std::move(message) + "; playing on without saving");
  return o;
}

/// Opens and checks the database; Ours or Fresh leave `impl.db` ready for writing.
Inspection open_database(SqliteBackend::Impl& impl) {
  constexpr int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  if (sqlite3_open_v2(impl.file.c_str(), &impl.db, flags, nullptr) != SQLITE_OK) {
    return sqlite::unusable(impl.db ? sqlite3_errmsg(impl.db) : "out of memory");
  }
  sqlite3_extended_result_codes(impl.db, 1);
  sqlite3_busy_timeout(impl.db, 1000);
  Inspection found = sqlite::inspect(impl.db);
  if (found.kind == Inspection::Kind::Fresh) {
    if (sqlite3_exec(impl.db, sqlite::kSchema, nullptr, nullptr, nullptr) != SQLITE_OK) {
      return sqlite::failed(impl.db, sqlite3_errcode(impl.db));
    }
  }
  if (found.kind != Inspection::Kind::Ours && found.kind != Inspection::Kind::Fresh) return found;
  if (sqlite3_db_readonly(impl.db, "main") == 1) return sqlite::unusable("the file is read-only");
  // WAL: a commit is one append to the log, so a kill at any moment leaves some whole commit.
  if (sqlite3_exec(impl.db, "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;", nullptr, nullptr,
                   nullptr) != SQLITE_OK ||
      !impl.prepare_all()) {
    return sqlite::failed(impl.db, sqlite3_errcode(impl.db));
  }
  return found;
}

void close_database(SqliteBackend::Impl& impl) {
  sqlite3_close_v2(impl.db);
  impl.db = nullptr;
}

}  // namespace

BackendOpening open_sqlite_backend(const fs::path& dir) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec || !fs::is_directory(dir, ec)) {
    return not_saving("cannot create data directory " + dir.string() + " (" +
                      (ec ? ec.message() : std::string("not a directory")) + ")");
  }
  auto impl = std::make_unique<SqliteBackend::Impl>();
  const fs::path lock_path = dir / "citybus.lock";
  impl->lock_fd = ::open(lock_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (impl->lock_fd < 0) {
    return not_saving("data directory " + dir.string() + " is not writable (" + std::strerror(errno) + ")");
  }
  if (::flock(impl->lock_fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EWOULDBLOCK) {
      BackendOpening refused;
      refused.status = BackendOpening::Status::Refused;
      refused.message = "another citybus is using " + dir.string();
      return refused;
    }
    return not_saving("cannot lock " + lock_path.string() + " (" + std::strerror(errno) + ")");
  }

  impl->file = dir / "citybus.db";
  BackendOpening opening;
  Inspection found = open_database(*impl);
  if (found.kind == Inspection::Kind::Foreign || found.kind == Inspection::Kind::Damaged) {
    close_database(*impl);
    fs::path aside;
    std::string error;
    const char* what = found.kind == Inspection::Kind::Foreign ? "is not a citybus save" : "is damaged";
    if (!sqlite::move_aside(impl->file, aside, error)) {
      return not_saving("saved data " + impl->file.string() + " " + what + " (" + found.reason +
                        ") and could not be moved aside (" + error + ")");
    }
    opening.message = one_line("saved data " + impl->file.string() + " " + what + " (" + found.reason +
                               "); moved it to " + aside.string() + " and started with fresh saved data");
    found = open_database(*impl);
  }
  if (found.kind != Inspection::Kind::Ours && found.kind != Inspection::Kind::Fresh) {
    return not_saving("cannot use saved data " + impl->file.string() + " (" + found.reason + ")");
  }
  impl->loaded = std::move(found.entries);
  opening.status = BackendOpening::Status::Ready;
  opening.backend = std::make_unique<SqliteBackend>(std::move(impl));
  return opening;
}

StoreOpening open_saved_store(const fs::path& dir) {
  BackendOpening backend = open_sqlite_backend(dir);
  StoreOpening opening;
  opening.message = std::move(backend.message);
  switch (backend.status) {
    case BackendOpening::Status::Ready:
      opening.store = std::make_unique<KeyValueStore>(std::move(backend.backend));
      opening.saving = true;
      break;
    case BackendOpening::Status::NotSaving:
      opening.store = std::make_unique<KeyValueStore>();
      break;
    case BackendOpening::Status::Refused:
      opening.refused = true;
      break;
  }
  return opening;
}

}  // namespace cb
