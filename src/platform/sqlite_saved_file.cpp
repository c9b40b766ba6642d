#include "platform/sqlite_saved_file.h"

#include "platform/input_file.h"

#include <bit>
#include <cmath>
#include <ctime>
#include <limits>
#include <map>
#include <optional>
#include <set>

namespace cb::sqlite {

namespace fs = std::filesystem;

namespace {

constexpr int kApplicationId = 0x43427573;  // "CBus" in the file header: tells our saves apart

Inspection verdict(Inspection::Kind kind, std::string reason = {}) {
  Inspection i;
  i.kind = kind;
  i.reason = one_line(std::move(reason));
  return i;
}

// The text is fetched before its length because fetching may convert the value, and the byte count
// must describe the converted form. An SQL NULL gives an empty string, and the explicit length
// keeps embedded zero bytes.
std::string column_string(sqlite3_stmt* row, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
  return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(row, column))) : std::string();
}

// The values are built inside the optional (make_optional) rather than moved into it: moving a
// variant temporary through optional made GCC 12 report its string member as maybe-uninitialized.
std::optional<StoredValue> read_value(sqlite3_stmt* row) {
  ValueType type{};
  if (sqlite3_column_type(row, 1) != SQLITE_TEXT || !parse_type_name(column_string(row, 1), type)) {
    return std::nullopt;
  }
  const int stored = sqlite3_column_type(row, 2);
  switch (type) {
    case ValueType::Integer: {
      sqlite3_int64 v = sqlite3_column_int64(row, 2);
      if (stored != SQLITE_INTEGER || v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
        return std::nullopt;
      }
      return std::make_optional<StoredValue>(static_cast<int>(v));
    }
    case ValueType::Float: {
      // A finite double beyond a float's range does not convert (undefined behaviour): not a float.
      const double d = sqlite3_column_double(row, 2);
      if ((stored != SQLITE_FLOAT && stored != SQLITE_INTEGER) ||
          (std::isfinite(d) && std::fabs(d) > std::numeric_limits<float>::max())) {
        return std::nullopt;
      }
      return std::make_optional<StoredValue>(static_cast<float>(d));
    }
    case ValueType::String:
      if (stored != SQLITE_TEXT) return std::nullopt;
      return std::make_optional<StoredValue>(column_string(row, 2));
  }
  return std::nullopt;
}

/// Why a row does not read (read_value gave nullopt), after the key in its log line.
std::string unreadable(sqlite3_stmt* row) {
  ValueType type{};
  if (sqlite3_column_type(row, 1) != SQLITE_TEXT) return "has a type that is not text";
  const std::string name = column_string(row, 1);
  if (!parse_type_name(name, type)) return "has type \"" + printable(name, 40) + "\", which this citybus does not read";
  return "is marked " + name + " but holds no value of that type";
}

/// FNV-1a, 32 bits: a changed byte always changes it (every step is a bijection of the state).
struct Checksum {
  std::uint32_t h = 2166136261u;
  void bytes(const void* data, std::size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 16777619u;
  }
  void number(std::uint64_t v) {
    unsigned char le[8];
    for (unsigned char& b : le) {
      b = static_cast<unsigned char>(v);
      v >>= 8;
    }
    bytes(le, sizeof le);
  }
  // Each column as SQLite stores it: its storage class, then its value (text with its length).
  void integer(std::int64_t v) {
    number(SQLITE_INTEGER);
    number(static_cast<std::uint64_t>(v));
  }
  void real(double v) {
    number(SQLITE_FLOAT);
    number(std::bit_cast<std::uint64_t>(v));
  }
  void text(int storage, const void* data, std::size_t n) {
    number(static_cast<std::uint64_t>(storage));
    number(n);
    bytes(data, n);
  }
  void text(std::string_view t) { text(SQLITE_TEXT, t.data(), t.size()); }
  void column(sqlite3_stmt* row, int i) {
    switch (const int storage = sqlite3_column_type(row, i)) {
      case SQLITE_INTEGER: integer(sqlite3_column_int64(row, i)); break;
      case SQLITE_FLOAT: real(sqlite3_column_double(row, i)); break;
      case SQLITE_TEXT:
      case SQLITE_BLOB: {
        const void* data = storage == SQLITE_TEXT ? static_cast<const void*>(sqlite3_column_text(row, i))
                                                  : sqlite3_column_blob(row, i);
        text(storage, data, static_cast<std::size_t>(sqlite3_column_bytes(row, i)));
        break;
      }
      default: number(SQLITE_NULL);
    }
  }
  std::int32_t value() const { return static_cast<std::int32_t>(h); }
};

/// Whether the row's checksum (column 3) matches its key, type and value.
bool checksum_matches(sqlite3_stmt* row) {
  return sqlite3_column_type(row, 3) == SQLITE_INTEGER && sqlite3_column_int64(row, 3) == checksum_of_row(row);
}

std::string time_stamp() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

}  // namespace

// No CHECK on the type column: an IN list there makes every insert several times slower, and
// inspect() rejects an unknown type on load anyway. The seal row counts commits (see
// sqlite_seal.h); its id is random so a seal file is never taken for another database's.
const char* const kSchema =
    "BEGIN;"
    "CREATE TABLE saved (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value NOT NULL,"
    " checksum INTEGER NOT NULL) WITHOUT ROWID;"
    "CREATE TABLE seal (store_id INTEGER NOT NULL, commits INTEGER NOT NULL);"
    "INSERT INTO seal VALUES (random(), 0);"
    "PRAGMA application_id = 1128428915;"
    "PRAGMA user_version = 2;"
    "COMMIT;";
// This compares the constant with the literal here, not with the SQL text, so a new id has to be
// entered in all three places.
static_assert(kApplicationId == 1128428915, "kSchema spells the id in decimal");

std::int32_t checksum_of_row(sqlite3_stmt* row) {
  Checksum sum;
  for (int i = 0; i < 3; ++i) sum.column(row, i);
  return sum.value();
}

std::int32_t row_checksum(const StoreEntry& entry) {
  Checksum sum;
  sum.text(entry.key);
  sum.text(type_name(type_of(entry.value)));
  if (const int* i = std::get_if<int>(&entry.value)) {
    sum.integer(*i);
  } else if (const float* f = std::get_if<float>(&entry.value)) {
    sum.real(static_cast<double>(*f));  // bound and stored as this double
  } else {
    sum.text(std::get<std::string>(entry.value));
  }
  return sum.value();
}

bool read_seal(sqlite3* db, Seal& seal) {
  Statement row;
  if (!prepare(db, "SELECT store_id, commits FROM seal", row) || sqlite3_step(row.s) != SQLITE_ROW) return false;
  seal.store_id = sqlite3_column_int64(row.s, 0);
  seal.commits = sqlite3_column_int64(row.s, 1);
  return true;
}

bool prepare(sqlite3* db, const char* sql, Statement& st) {
  return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &st.s, nullptr) == SQLITE_OK;
}

std::string ignored_row(std::string_view key, std::string_view why) {
  return "saved key \"" + printable(key, 60) + "\" " + std::string(why) + "; the game ignores it and keeps it as it is";
}

std::string one_line(std::string text) {
  for (char& c : text) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  return text;
}

Inspection unusable(std::string reason) { return verdict(Inspection::Kind::Unusable, std::move(reason)); }

Inspection failed(sqlite3* db, int rc) {
  // Only errors about the bytes themselves count as damage; the rest means out of reach.
  const int primary = rc & 0xff;
  // The code may be an extended one, whose low byte is the primary code: SQLITE_CORRUPT_INDEX,
  // 779, gives 779 & 0xff = 11, SQLITE_CORRUPT. A busy or I/O error ends as Unusable, which keeps
  // the opener from moving the file aside.
  const bool damage = primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
  return verdict(damage ? Inspection::Kind::Damaged : Inspection::Kind::Unusable, sqlite3_errmsg(db));
}

Inspection inspect(sqlite3* db, const RowCheck& check) {
  Statement count;
  if (!prepare(db, "SELECT count(*) FROM sqlite_schema", count)) return failed(db, sqlite3_errcode(db));
  int rc = sqlite3_step(count.s);
  if (rc != SQLITE_ROW) return failed(db, rc);
  const bool empty = sqlite3_column_int64(count.s, 0) == 0;

  Statement app;
  if (!prepare(db, "PRAGMA application_id", app) || sqlite3_step(app.s) != SQLITE_ROW) {
    return failed(db, sqlite3_errcode(db));
  }
  const int application_id = sqlite3_column_int(app.s, 0);
  if (empty && (application_id == 0 || application_id == kApplicationId)) return verdict(Inspection::Kind::Fresh);
  if (application_id != kApplicationId) return verdict(Inspection::Kind::Foreign, "not a citybus save");

  Statement columns;
  if (!prepare(db, "SELECT name FROM pragma_table_info('saved') ORDER BY cid", columns)) {
    return failed(db, sqlite3_errcode(db));
  }
  std::string names;
  while ((rc = sqlite3_step(columns.s)) == SQLITE_ROW) names += column_string(columns.s, 0) + ' ';
  if (rc != SQLITE_DONE) return failed(db, rc);
  const bool checksums = names == "key type value checksum ";
  if (!checksums && names != "key type value ") {
    return verdict(Inspection::Kind::Foreign, "no saved-data table of the expected shape");
  }

  Statement quick;
  if (!prepare(db, "PRAGMA quick_check", quick)) return failed(db, sqlite3_errcode(db));
  rc = sqlite3_step(quick.s);
  if (rc != SQLITE_ROW) return failed(db, rc);
  if (std::string result = column_string(quick.s, 0); result != "ok") {
    return verdict(Inspection::Kind::Damaged, result);
  }

  Inspection ours = verdict(Inspection::Kind::Ours);
  ours.current_format = checksums && read_seal(db, ours.seal);
  Statement rows;
  const char* sql = checksums ? "SELECT key, type, value, checksum FROM saved" : "SELECT key, type, value FROM saved";
  if (!prepare(db, sql, rows)) return failed(db, sqlite3_errcode(db));
  while ((rc = sqlite3_step(rows.s)) == SQLITE_ROW) {
    // Checked before anything else in the row is believed: a changed type byte is a failed check too.
    if (checksums && !checksum_matches(rows.s)) {
      ours.failed_check.push_back(column_string(rows.s, 0));
      continue;
    }
    // A row the game cannot use is left as it is, never rewritten: a newer citybus may have
    // written it, and an older one must not throw it away.
    std::optional<StoredValue> value = read_value(rows.s);
    const bool key_is_text = sqlite3_column_type(rows.s, 0) == SQLITE_TEXT;  // before reading it as text
    std::string key = column_string(rows.s, 0);
    if (!key_is_text || !value) {
      ours.ignored.push_back(ignored_row(key, key_is_text ? unreadable(rows.s) : "is not stored as text"));
      continue;
    }
    StoreEntry entry{std::move(key), std::move(*value)};
    if (std::string why = check ? check(entry) : std::string(); !why.empty()) {
      ours.ignored.push_back(ignored_row(entry.key, why));
      continue;
    }
    ours.entries.push_back(std::move(entry));
  }
  if (rc != SQLITE_DONE) return failed(db, rc);
  return ours;
}

bool upgrade(sqlite3* db, Inspection& problem) {
  const auto exec = [db](const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; };
  bool ok = exec("BEGIN IMMEDIATE");
  Statement columns;
  ok = ok && prepare(db, "SELECT 1 FROM pragma_table_info('saved') WHERE name = 'checksum'", columns);
  const int has = ok ? sqlite3_step(columns.s) : SQLITE_ERROR;
  if (ok) sqlite3_reset(columns.s);
  ok = has == SQLITE_ROW || has == SQLITE_DONE;
  if (ok && has == SQLITE_DONE) {
    ok = exec("ALTER TABLE saved ADD COLUMN checksum INTEGER NOT NULL DEFAULT 0");
    // Read them all first: updating the table under a running scan may visit a row twice.
    std::vector<std::pair<std::string, std::int32_t>> sums;
    Statement rows, update;
    ok = ok && prepare(db, "SELECT key, type, value FROM saved", rows) &&
         prepare(db, "UPDATE saved SET checksum = ?1 WHERE key = ?2", update);
    int rc = SQLITE_DONE;
    while (ok && (rc = sqlite3_step(rows.s)) == SQLITE_ROW) {
      sums.emplace_back(column_string(rows.s, 0), checksum_of_row(rows.s));
    }
    ok = ok && rc == SQLITE_DONE;
    if (rows.s) sqlite3_reset(rows.s);
    for (std::size_t i = 0; ok && i < sums.size(); ++i) {
      sqlite3_bind_int(update.s, 1, sums[i].second);
      sqlite3_bind_text(update.s, 2, sums[i].first.data(), static_cast<int>(sums[i].first.size()), SQLITE_STATIC);
      ok = sqlite3_step(update.s) == SQLITE_DONE;
      sqlite3_reset(update.s);
    }
  }
  ok = ok && exec("CREATE TABLE IF NOT EXISTS seal (store_id INTEGER NOT NULL, commits INTEGER NOT NULL);"
                  "INSERT INTO seal SELECT random(), 0 WHERE NOT EXISTS (SELECT 1 FROM seal);"
                  "PRAGMA user_version = 2;"
                  "COMMIT;");
  if (ok) return true;
  problem = failed(db, sqlite3_extended_errcode(db));  // the failed step's error, before the rollback
  if (!sqlite3_get_autocommit(db)) exec("ROLLBACK");
  return false;
}

Salvage salvage(sqlite3* db, const RowCheck& check) {
  Salvage found;
  std::map<std::string, StoredValue, std::less<>> kept;
  std::set<std::string, std::less<>> refused;
  bool broke_off = false;
  for (const bool ascending : {true, false}) {
    // Rows that carry a checksum are held to it; a file from before checksums is read without.
    Statement rows;
    const char* order = ascending ? " FROM saved ORDER BY key ASC" : " FROM saved ORDER BY key DESC";
    const bool checksums = prepare(db, (std::string("SELECT key, type, value, checksum") + order).c_str(), rows);
    if (!checksums && !prepare(db, (std::string("SELECT key, type, value") + order).c_str(), rows)) {
      broke_off = true;
      continue;
    }
    int rc;
    while ((rc = sqlite3_step(rows.s)) == SQLITE_ROW) {
      if (sqlite3_column_type(rows.s, 0) != SQLITE_TEXT) continue;
      std::string key = column_string(rows.s, 0);
      if (kept.count(key) || refused.count(key)) break;  // met the rows the other direction read
      std::optional<StoredValue> value = read_value(rows.s);
      if (value && (!checksums || checksum_matches(rows.s)) && (!check || check(StoreEntry{key, *value}).empty())) {
        kept.emplace(std::move(key), std::move(*value));
      } else {
        refused.insert(std::move(key));
      }
    }
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) broke_off = true;
  }
  for (auto& [key, value] : kept) found.entries.push_back(StoreEntry{key, std::move(value)});
  found.refused = refused.size();
  found.broke_off = broke_off;
  return found;
}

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
  // The log, its index and the seal belong to the file: keep them with it under the new name.
  for (const char* suffix : {"-wal", "-shm", "-seal"}) {
    fs::path companion = file.string() + suffix;
    if (fs::exists(companion, ec)) fs::rename(companion, aside.string() + suffix, ec);
  }
  return true;
}

}  // namespace cb::sqlite
