#pragma once
// The file behind the SQLite backend, before the game uses it: is it a save of ours, what does it
// hold, and moving one that is not ours out of the way. Internal to the SQLite backend.

#include "platform/store_backend.h"

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace cb::sqlite {

/// A prepared statement, finalized with its owner.
struct Statement {
  sqlite3_stmt* s = nullptr;
  Statement() = default;
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  ~Statement() { sqlite3_finalize(s); }
};

/// Prepares `sql` for repeated use; false on error (see sqlite3_errmsg).
bool prepare(sqlite3* db, const char* sql, Statement& st);

/// Creates the tables and marks the file as ours, in one transaction.
extern const char* const kSchema;

/// The checksum every row carries: of its key, type and value as SQLite stores them, so that a
/// byte changed inside a page SQLite still reads is noticed.
std::int32_t row_checksum(const StoreEntry& entry);
/// The same checksum of any row read as key, type, value in columns 0 to 2 of `row`, including
/// rows of types this citybus does not read (a newer one may have written them).
std::int32_t checksum_of_row(sqlite3_stmt* row);

/// The database's own count of its commits, and the id that ties a seal file to this database.
struct Seal {
  std::int64_t store_id = 0;
  std::int64_t commits = 0;
};

/// Reads the seal row; false when the file has none (or on error).
bool read_seal(sqlite3* db, Seal& seal);

/// What the file turned out to be.
struct Inspection {
  enum class Kind {
    Ours,      ///< our table; entries holds it all
    Fresh,     ///< empty: kSchema makes it ours
    Foreign,   ///< a database of something else
    Damaged,   ///< not a database, or broken inside
    Unusable,  ///< out of reach (permissions, I/O): not the bytes' fault, so left alone
  } kind = Kind::Unusable;
  std::string reason;  ///< one line, for Foreign, Damaged and Unusable
  std::vector<StoreEntry> entries;  ///< the rows the game uses
  /// Ours: one line per row the game does not use (a key it does not know, a value out of range, a
  /// type it cannot read: a newer citybus may have written it). Such rows stay in the file untouched.
  std::vector<std::string> ignored;
  /// Ours: keys of the rows that fail their checksum, sorted. They are not in `entries` and stay
  /// in the file as they are until the game writes those keys again.
  std::vector<std::string> failed_check;
  /// Ours: false for a file made before rows carried checksums; upgrade() brings it up to date.
  bool current_format = true;
  Seal seal;  ///< Ours in the current format: the seal row
};

/// Reads and checks the whole database. A row that fails its checksum is left out (failed_check);
/// a row that does not read as its type, or that `check` refuses, goes into `ignored`; only damage
/// SQLite reports makes the file Damaged. Writes nothing.
Inspection inspect(sqlite3* db, const RowCheck& check);

/// Gives a file of ours from before checksums its checksum column, filled for every row (they were
/// written before checks existed, so they are taken as they are), and its seal row, in one
/// transaction. False with the Damaged or Unusable verdict in `problem` when that fails.
bool upgrade(sqlite3* db, Inspection& problem);

/// What could still be read out of a damaged file of ours.
struct Salvage {
  std::vector<StoreEntry> entries;  ///< rows that read and check, one per key
  std::size_t refused = 0;          ///< rows seen that did not
  bool broke_off = false;           ///< a read stopped at damage: rows there are lost too
};

/// Reads every row it can reach: from the first key on and from the last key back, so rows on
/// both sides of a broken page are kept; a row failing its checksum is refused. Writes nothing.
Salvage salvage(sqlite3* db, const RowCheck& check);
/// The Damaged or Unusable verdict for a failed call that returned `rc`.
Inspection failed(sqlite3* db, int rc);
Inspection unusable(std::string reason);

/// Renames `file` and its companions (the WAL, its index and the seal file) to
/// `<file>.damaged-<local time>[-n]`, a name not taken.
bool move_aside(const std::filesystem::path& file, std::filesystem::path& aside, std::string& error);

/// The log line for a row the game does not use: the key (escaped) and `why`.
std::string ignored_row(std::string_view key, std::string_view why);

/// `text` with line breaks turned into spaces, so a message stays one line.
std::string one_line(std::string text);

}  // namespace cb::sqlite
