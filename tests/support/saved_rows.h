#pragma once
// The saved table of a citybus.db as SQLite holds it, for tests that put in rows the game would
// never write (a newer game's keys and types) and check that they come out untouched.

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>

namespace cb::test {

/// Runs `sql` on `file` with a connection of its own.
inline void run_sql(const std::filesystem::path& file, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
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
