#include "platform/sqlite_backend.h"

#include "platform/key_value_store.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <ctime>
#include <iostream>
#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

namespace cb {

namespace fs = std::filesystem;

namespace {

constexpr int kApplicationId = 0x43427573;  // "CBus" in the file header: tells our saves apart
constexpr const char* kSchema =
    "BEGIN;"
    "CREATE TABLE saved ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type TEXT NOT NULL CHECK (type IN ('integer', 'float', 'string')),"
    " value NOT NULL"
    ") WITHOUT ROWID;"
    "PRAGMA application_id = 1128428915;"
    "PRAGMA user_version = 1;"
    "COMMIT;";
static_assert(kApplicationId == 1128428915);

std::string one_line(std::string text) {
  for (char& c : text) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  return text;
}

struct Statement {
  sqlite3_stmt* s = nullptr;
  Statement() = default;
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  ~Statement() { sqlite3_finalize(s); }
};

bool prepare(sqlite3* db, const char* sql, Statement& st) {
  return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &st.s, nullptr) == SQLITE_OK;
}

/// What the file at the data directory turned out to be.
struct Inspection {
  enum class Kind { Ours, Fresh, Foreign, Damaged, Unusable } kind = Kind::Unusable;
  std::string reason;
  std::vector<StoreEntry> entries;
};

Inspection fail(Inspection::Kind kind, std::string reason) {
  Inspection i;
  i.kind = kind;
  i.reason = one_line(std::move(reason));
  return i;
}

/// Errors that mean the bytes are wrong, as opposed to the file being out of reach.
bool is_damage(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

Inspection failed_step(sqlite3* db, int rc) {
  return fail(is_damage(rc) ? Inspection::Kind::Damaged : Inspection::Kind::Unusable, sqlite3_errmsg(db));
}

std::optional<StoredValue> read_value(sqlite3_stmt* row) {
  ValueType type;
  const auto* type_text = reinterpret_cast<const char*>(sqlite3_column_text(row, 1));
  if (!type_text || !parse_type_name(type_text, type)) return std::nullopt;
  int stored = sqlite3_column_type(row, 2);
  switch (type) {
    case ValueType::Integer: {
      sqlite3_int64 v = sqlite3_column_int64(row, 2);
      if (stored != SQLITE_INTEGER || v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
        return std::nullopt;
      }
      return StoredValue(static_cast<int>(v));
    }
    case ValueType::Float:
      if (stored != SQLITE_FLOAT && stored != SQLITE_INTEGER) return std::nullopt;
      return StoredValue(static_cast<float>(sqlite3_column_double(row, 2)));
    case ValueType::String: {
      if (stored != SQLITE_TEXT) return std::nullopt;
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 2));
      return StoredValue(std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(row, 2))));
    }
  }
  return std::nullopt;
}

/// Reads the whole file, checking that it is a save of ours. Changes nothing in it.
Inspection inspect(sqlite3* db) {
  Statement count;
  if (!prepare(db, "SELECT count(*) FROM sqlite_schema", count)) return failed_step(db, sqlite3_errcode(db));
  int rc = sqlite3_step(count.s);
  if (rc != SQLITE_ROW) return failed_step(db, rc);
  const bool empty = sqlite3_column_int64(count.s, 0) == 0;

  Statement app;
  if (!prepare(db, "PRAGMA application_id", app) || sqlite3_step(app.s) != SQLITE_ROW) {
    return failed_step(db, sqlite3_errcode(db));
  }
  const int application_id = sqlite3_column_int(app.s, 0);
  if (empty && (application_id == 0 || application_id == kApplicationId)) {
    Inspection fresh;
    fresh.kind = Inspection::Kind::Fresh;
    return fresh;
  }
  if (application_id != kApplicationId) return fail(Inspection::Kind::Foreign, "not a citybus save");

  Statement columns;
  if (!prepare(db, "SELECT name FROM pragma_table_info('saved') ORDER BY cid", columns)) {
    return failed_step(db, sqlite3_errcode(db));
  }
  std::string names;
  while ((rc = sqlite3_step(columns.s)) == SQLITE_ROW) {
    names += reinterpret_cast<const char*>(sqlite3_column_text(columns.s, 0));
    names += ' ';
  }
  if (rc != SQLITE_DONE) return failed_step(db, rc);
  if (names != "key type value ") return fail(Inspection::Kind::Foreign, "no saved-data table of the expected shape");

  Statement check;
  if (!prepare(db, "PRAGMA quick_check", check)) return failed_step(db, sqlite3_errcode(db));
  rc = sqlite3_step(check.s);
  if (rc != SQLITE_ROW) return failed_step(db, rc);
  std::string verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.s, 0));
  if (verdict != "ok") return fail(Inspection::Kind::Damaged, verdict);

  Inspection ours;
  ours.kind = Inspection::Kind::Ours;
  Statement rows;
  if (!prepare(db, "SELECT key, type, value FROM saved", rows)) return failed_step(db, sqlite3_errcode(db));
  while ((rc = sqlite3_step(rows.s)) == SQLITE_ROW) {
    std::optional<StoredValue> value = read_value(rows.s);
    if (sqlite3_column_type(rows.s, 0) != SQLITE_TEXT || !value) {
      return fail(Inspection::Kind::Damaged, "a saved value does not match its type");
    }
    const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(rows.s, 0));
    ours.entries.push_back(
        StoreEntry{std::string(key, static_cast<std::size_t>(sqlite3_column_bytes(rows.s, 0))), std::move(*value)});
  }
  if (rc != SQLITE_DONE) return failed_step(db, rc);
  return ours;
}

std::string time_stamp() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

/// Renames `file` (and its WAL companions, which belong to it) to a name not yet taken.
bool move_aside(const fs::path& file, fs::path& aside, std::string& error) {
  const std::string base = file.string() + ".damaged-" + time_stamp();
  aside = base;
  std::error_code ec;
  for (int n = 2; fs::exists(aside, ec) || fs::exists(aside.string() + "-wal", ec); ++n) {
    aside = base + "-" + std::to_string(n);
  }
  fs::rename(file, aside, ec);
  if (ec) {
    error = ec.message();
    return false;
  }
  for (const char* suffix : {"-wal", "-shm"}) {
    fs::path companion = file.string() + suffix;
    if (fs::exists(companion, ec)) fs::rename(companion, aside.string() + suffix, ec);
  }
  return true;
}

}  // namespace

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
  o.message = one_line("citybus: " + std::move(message) + "; playing on without saving");
  return o;
}

/// Opens and checks the database; Ours or Fresh leave `impl.db` ready for writing.
Inspection open_database(SqliteBackend::Impl& impl) {
  constexpr int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  if (sqlite3_open_v2(impl.file.c_str(), &impl.db, flags, nullptr) != SQLITE_OK) {
    return fail(Inspection::Kind::Unusable, impl.db ? sqlite3_errmsg(impl.db) : "out of memory");
  }
  sqlite3_extended_result_codes(impl.db, 1);
  sqlite3_busy_timeout(impl.db, 1000);
  Inspection found = inspect(impl.db);
  if (found.kind == Inspection::Kind::Fresh) {
    if (sqlite3_exec(impl.db, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK) {
      return failed_step(impl.db, sqlite3_errcode(impl.db));
    }
  }
  if (found.kind != Inspection::Kind::Ours && found.kind != Inspection::Kind::Fresh) return found;
  if (sqlite3_db_readonly(impl.db, "main") == 1) return fail(Inspection::Kind::Unusable, "the file is read-only");
  // WAL: a commit is one append, and a kill at any moment leaves the last commit or the one before.
  if (sqlite3_exec(impl.db, "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;", nullptr, nullptr,
                   nullptr) != SQLITE_OK ||
      !impl.prepare_all()) {
    return failed_step(impl.db, sqlite3_errcode(impl.db));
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
      refused.message = "citybus: another citybus is using " + dir.string();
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
    if (!move_aside(impl->file, aside, error)) {
      return not_saving("saved data " + impl->file.string() + " " + what + " (" + found.reason +
                        ") and could not be moved aside (" + error + ")");
    }
    opening.message = one_line("citybus: saved data " + impl->file.string() + " " + what + " (" + found.reason +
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
