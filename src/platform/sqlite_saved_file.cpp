#include "platform/sqlite_saved_file.h"

#include "platform/input_file.h"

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
// inspect() rejects an unknown type on load anyway.
const char* const kSchema =
    "BEGIN;"
    "CREATE TABLE saved (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value NOT NULL) WITHOUT ROWID;"
    "PRAGMA application_id = 1128428915;"
    "PRAGMA user_version = 1;"
    "COMMIT;";
static_assert(kApplicationId == 1128428915, "kSchema spells the id in decimal");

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
  if (names != "key type value ") {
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
  Statement rows;
  if (!prepare(db, "SELECT key, type, value FROM saved", rows)) return failed(db, sqlite3_errcode(db));
  while ((rc = sqlite3_step(rows.s)) == SQLITE_ROW) {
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

Salvage salvage(sqlite3* db, const RowCheck& check) {
  Salvage found;
  std::map<std::string, StoredValue, std::less<>> kept;
  std::set<std::string, std::less<>> refused;
  bool broke_off = false;
  for (const char* sql : {"SELECT key, type, value FROM saved ORDER BY key ASC",
                          "SELECT key, type, value FROM saved ORDER BY key DESC"}) {
    Statement rows;
    if (!prepare(db, sql, rows)) {
      broke_off = true;
      continue;
    }
    int rc;
    while ((rc = sqlite3_step(rows.s)) == SQLITE_ROW) {
      if (sqlite3_column_type(rows.s, 0) != SQLITE_TEXT) continue;
      std::string key = column_string(rows.s, 0);
      if (kept.count(key) || refused.count(key)) break;  // met the rows the other direction read
      std::optional<StoredValue> value = read_value(rows.s);
      if (value && (!check || check(StoreEntry{key, *value}).empty())) {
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
  // The log and its index belong to the file: keep them with it under the new name.
  for (const char* suffix : {"-wal", "-shm"}) {
    fs::path companion = file.string() + suffix;
    if (fs::exists(companion, ec)) fs::rename(companion, aside.string() + suffix, ec);
  }
  return true;
}

}  // namespace cb::sqlite
