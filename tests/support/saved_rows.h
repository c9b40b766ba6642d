#pragma once
// The saved table of a citybus.db as SQLite holds it, for tests that put in rows the game would
// never write (a newer game's keys and types) and check that they come out untouched.

#include "platform/sqlite_saved_file.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace cb::test {

/// Runs `sql` on `file` with a connection of its own.
inline void run_sql(const std::filesystem::path& file, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

/// Runs `sql` on `file` with a connection of its own, returning the first column of every row.
inline std::vector<std::string> query(const std::filesystem::path& file, const char* sql) {
  sqlite3* db = nullptr;
  std::vector<std::string> rows;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    sqlite3_exec(
        db, sql,
        [](void* out, int, char** values, char**) {
          static_cast<std::vector<std::string>*>(out)->push_back(values[0] ? values[0] : "NULL");
          return 0;
        },
        &rows, nullptr);
  }
  sqlite3_close(db);
  return rows;
}

/// Puts `rows` ("('futureKey', 'integer', 7), ..." as key, type, value) into the saved table of
/// `file`, each with the checksum a citybus writes beside it, as a newer game would have saved them.
inline void plant_rows(const std::filesystem::path& file, const std::string& rows) {
  run_sql(file, ("INSERT OR REPLACE INTO saved (key, type, value, checksum) SELECT column1, column2, column3, 0 "
                 "FROM (VALUES " + rows + ")").c_str());
  sqlite3* db = nullptr;
  sqlite3_stmt* st = nullptr;
  sqlite3_stmt* update = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT key, type, value FROM saved WHERE checksum = 0", -1, &st, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_prepare_v2(db, "UPDATE saved SET checksum = ?1 WHERE key = ?2", -1, &update, nullptr), SQLITE_OK);
  // The key as SQLite holds it (text or not), so the update finds that very row.
  std::vector<std::pair<sqlite3_value*, std::int32_t>> sums;
  while (sqlite3_step(st) == SQLITE_ROW) {
    sums.emplace_back(sqlite3_value_dup(sqlite3_column_value(st, 0)), sqlite::checksum_of_row(st));
  }
  for (const auto& [key, sum] : sums) {
    sqlite3_bind_int(update, 1, sum);
    sqlite3_bind_value(update, 2, key);
    EXPECT_EQ(sqlite3_step(update), SQLITE_DONE) << sqlite3_errmsg(db);
    sqlite3_reset(update);
    sqlite3_value_free(key);
  }
  sqlite3_finalize(update);
  sqlite3_finalize(st);
  sqlite3_close(db);
}

/// Every row's exact bytes, by its key's bytes: each column's storage class and content, a REAL
/// by its bit pattern, so that equal texts mean byte-for-byte equal rows.
inline std::map<std::string, std::string> raw_rows(const std::filesystem::path& file) {
  std::map<std::string, std::string> rows;
  sqlite3* db = nullptr;
  sqlite3_stmt* st = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
      sqlite3_prepare_v2(db, "SELECT key, type, value FROM saved", -1, &st, nullptr) == SQLITE_OK) {
    auto cell = [st](int column) {
      const int type = sqlite3_column_type(st, column);
      std::string text = std::to_string(type) + ":";
      if (type == SQLITE_FLOAT) {
        const double d = sqlite3_column_double(st, column);
        std::uint64_t bits = 0;
        std::memcpy(&bits, &d, sizeof bits);
        text += std::to_string(bits);
      } else if (type == SQLITE_INTEGER) {
        text += std::to_string(sqlite3_column_int64(st, column));
      } else if (type != SQLITE_NULL) {
        const void* bytes = sqlite3_column_blob(st, column);
        const auto size = static_cast<std::size_t>(sqlite3_column_bytes(st, column));
        if (bytes) text.append(static_cast<const char*>(bytes), size);
      }
      return text;
    };
    while (sqlite3_step(st) == SQLITE_ROW) {
      std::string row = cell(0) + "|" + cell(1) + "|" + cell(2);  // before the key is read as bytes
      const void* key = sqlite3_column_blob(st, 0);
      const auto size = static_cast<std::size_t>(sqlite3_column_bytes(st, 0));
      rows[key ? std::string(static_cast<const char*>(key), size) : std::string()] = row;
    }
  }
  sqlite3_finalize(st);
  sqlite3_close(db);
  return rows;
}

}  // namespace cb::test
