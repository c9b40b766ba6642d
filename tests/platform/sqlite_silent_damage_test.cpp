// Damage SQLite reads without an error: a byte changed inside a row, and a log that lost its last
// commit. Both are noticed at open, told with the keys they touch, and the rest of the save plays.

#include "platform/key_value_store.h"
#include "platform/sqlite_backend.h"
#include "support/file_bytes.h"
#include "support/saved_rows.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <bit>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace cb {
namespace {

namespace fs = std::filesystem;

using test::query;
using test::read_bytes;
using test::write_bytes;

void save(const fs::path& dir, const std::vector<StoreEntry>& entries) {
  StoreOpening opening = open_saved_store(dir);
  ASSERT_TRUE(opening.saving) << opening.message;
  opening.store->replace_all(entries);
  ASSERT_TRUE(opening.store->sync());
}

/// `bytes` with its last byte changed; SQLite stores numbers big-endian, so that is the lowest.
std::string flipped_last(std::string bytes) {
  // Flipping the lowest bit keeps the length: 0x78 becomes 0x79 and a final M becomes L. The input
  // must not be empty, since back() needs a last byte.
  bytes.back() = static_cast<char>(bytes.back() ^ 0x01);
  return bytes;
}

// Fills from the last byte backwards, taking the low eight bits of v each time: 0x12345678 in 4
// bytes gives 12 34 56 78. Higher bits that do not fit in size are dropped.
std::string big_endian(std::uint64_t v, int size) {
  std::string out(static_cast<std::size_t>(size), '\0');
  for (int i = size - 1; i >= 0; --i, v >>= 8) out[static_cast<std::size_t>(i)] = static_cast<char>(v & 0xff);
  return out;
}

/// Replaces the one place `from` stands in `file` with `to`.
void overwrite_once(const fs::path& file, const std::string& from, const std::string& to) {
  // With two matches the change could hit the wrong copy, so both searches must settle before the
  // write. Callers pass a replacement of equal length; another length would shift the bytes behind
  // it and damage the page structure instead of one row.
  std::string bytes = read_bytes(file);
  const std::size_t at = bytes.find(from);
  ASSERT_NE(at, std::string::npos) << "the value's bytes are in the file";
  ASSERT_EQ(bytes.find(from, at + 1), std::string::npos) << "and only once";
  bytes.replace(at, from.size(), to);
  write_bytes(file, bytes);
}

// Listed in byte order of the keys, capitals first, because it is compared directly with
// entries().
const std::vector<StoreEntry> kOthers = {{"Music", 0.25f}, {"UserName", std::string("Ann")}, {"levels", 4}};

TEST(SilentDamage, AByteChangedInARowIsReportedWithItsKeyAndOnlyThatRowIsNotUsed) {
  struct Case {
    const char* name;
    StoreEntry row;
    std::string stored;  ///< the value's bytes in the file
  };
  // A float has 24 significant bits and a double 53, so the widened price ends in 29 zero bits.
  // Setting the lowest of them gives a double that still narrows to the same float, so a check
  // made on the float alone would miss the change.
  const float price = 1234.5678f;
  const Case cases[] = {
      {"text", {"SavedDate", std::string("6/1/2024 12:00:00 PM")}, "6/1/2024 12:00:00 PM"},
      {"integer", {"coins", 0x12345678}, big_endian(0x12345678, 4)},
      // A change in the double's low bits that the float it reads as might round away.
      {"float", {"Sound", price}, big_endian(std::bit_cast<std::uint64_t>(static_cast<double>(price)), 8)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDir dir;
    std::vector<StoreEntry> entries = kOthers;
    entries.push_back(c.row);
    save(dir.path(), entries);
    const fs::path file = dir / "citybus.db";
    ASSERT_FALSE(fs::exists(dir / "citybus.db-wal")) << "closed: every row is in the file itself";
    overwrite_once(file, c.stored, flipped_last(c.stored));
    // quick_check looks at the structure of the pages, so a pass here shows that the report below
    // comes from the store's own row check.
    EXPECT_EQ(query(file, "PRAGMA quick_check"), std::vector<std::string>{"ok"}) << "SQLite sees nothing wrong";
    const std::string damaged = read_bytes(file);

    for (int open = 0; open < 2; ++open) {
      SCOPED_TRACE("open " + std::to_string(open));
      StoreOpening opening = open_saved_store(dir.path());
      ASSERT_TRUE(opening.saving) << opening.message;
      EXPECT_EQ(opening.damage.failed_check, std::vector<std::string>{c.row.key});
      EXPECT_EQ(opening.damage.lost_saves, 0u);
      EXPECT_EQ(opening.message, "saved data " + file.string() + ": 1 saved key failed its check and is not used: \"" +
                                     c.row.key + "\"");
      EXPECT_FALSE(opening.store->HasKey(c.row.key));
      EXPECT_EQ(opening.store->entries(), kOthers);
    }
    EXPECT_EQ(read_bytes(file), damaged) << "the row stays as it is until the game writes its key";
    for (const auto& e : fs::directory_iterator(dir.path())) {
      EXPECT_FALSE(e.path().filename().string().starts_with("citybus.db.damaged-")) << "nothing was moved aside";
    }

    {
      // Writing the key must replace the failed row, even with another type, and closing the store
      // has to commit it without a sync() call.
      StoreOpening opening = open_saved_store(dir.path());
      opening.store->SetInt(c.row.key, 7);
    }
    StoreOpening rewritten = open_saved_store(dir.path());
    EXPECT_EQ(rewritten.message, "");
    EXPECT_FALSE(rewritten.damage.any());
    EXPECT_EQ(rewritten.store->GetInt(c.row.key), 7);
  }
}

TEST(SilentDamage, ManyFailedRowsAreNamedOnOneEscapedLine) {
  test::TempDir dir;
  std::vector<StoreEntry> entries;
  for (int i = 0; i < 12; ++i) {
    entries.push_back({"key" + std::to_string(100 + i), std::string("value-of-") + static_cast<char>('a' + i)});
  }
  entries.push_back({"bad\nkey\x1b", std::string("value-of-z")});
  save(dir.path(), entries);
  std::string bytes = read_bytes(dir / "citybus.db");
  // Each hit changes one letter, v to V, so the row lengths stay valid; the step of 9 is the
  // length of the searched text.
  for (std::size_t at = 0; (at = bytes.find("value-of-", at)) != std::string::npos; at += 9) bytes[at] = 'V';
  write_bytes(dir / "citybus.db", bytes);

  StoreOpening opening = open_saved_store(dir.path());
  ASSERT_TRUE(opening.saving) << opening.message;
  EXPECT_EQ(opening.damage.failed_check.size(), 13u);
  EXPECT_EQ(opening.store->size(), 0u);
  EXPECT_EQ(opening.message.find('\n'), std::string::npos);
  EXPECT_NE(opening.message.find(": 13 saved keys failed their check and are not used: \"bad\\nkey\\x1b\", \"key100\""),
            std::string::npos)
      << opening.message;
  // Ten keys are named: the escaped one sorts first, then key100 to key108. The remaining 13 - 10
  // = 3 are only counted.
  EXPECT_NE(opening.message.find("\"key108\" and 3 more"), std::string::npos) << opening.message;
}

TEST(SilentDamage, AStoreFromBeforeChecksumsOpensWholeAndIsCheckedFromThenOn) {
  test::TempDir dir;
  const fs::path file = dir / "citybus.db";
  sqlite3* db = nullptr;
  // The table is built by hand in the version 1 layout, with no checksum column and no seal table.
  // 305419896 is 0x12345678, whose four bytes are looked for in the file further down.
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db,
                         "CREATE TABLE saved (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value NOT NULL) "
                         "WITHOUT ROWID;"
                         "PRAGMA application_id = 1128428915; PRAGMA user_version = 1;"
                         "INSERT INTO saved VALUES ('Music', 'float', 0.25), ('UserName', 'string', 'Ann'),"
                         " ('levels', 'integer', 4), ('coins', 'integer', 305419896);",
                         nullptr, nullptr, nullptr),
            SQLITE_OK)
      << sqlite3_errmsg(db);
  sqlite3_close(db);

  const std::vector<StoreEntry> all = {
      {"Music", 0.25f}, {"UserName", std::string("Ann")}, {"coins", 0x12345678}, {"levels", 4}};
  {
    StoreOpening opening = open_saved_store(dir.path());
    ASSERT_TRUE(opening.saving) << opening.message;
    EXPECT_EQ(opening.message, "");
    EXPECT_FALSE(opening.damage.any());
    EXPECT_EQ(opening.store->entries(), all);
  }
  // One open and close has to move the file to version 2, give the rows nonzero checksums and add
  // the seal. The store is closed by now, so the queries see the finished result.
  EXPECT_EQ(query(file, "PRAGMA user_version"), std::vector<std::string>{"2"});
  EXPECT_EQ(query(file, "SELECT count(*) FROM saved WHERE checksum = 0"), std::vector<std::string>{"0"});
  EXPECT_EQ(query(file, "SELECT count(*) FROM seal"), std::vector<std::string>{"1"});
  {
    StoreOpening again = open_saved_store(dir.path());
    EXPECT_EQ(again.message, "");
    EXPECT_EQ(again.store->entries(), all);
  }

  overwrite_once(file, big_endian(0x12345678, 4), flipped_last(big_endian(0x12345678, 4)));
  StoreOpening damaged = open_saved_store(dir.path());
  EXPECT_EQ(damaged.damage.failed_check, std::vector<std::string>{"coins"}) << damaged.message;
  EXPECT_EQ(damaged.store->size(), 3u);
}

// --- a log that lost its last commit ---------------------------------------------------------

/// A save whose first commit is in the file and whose second is only in the log, as SQLite left
/// them, with the seal as it stood after each commit.
struct TwoCommits {
  // Whole file contents, not paths, so a test can lay them out in a new directory in any mix.
  std::string file, log, seal_after_first, seal_after_second;
};

TwoCommits make_two_commits() {
  test::TempDir dir;
  TwoCommits made;
  const fs::path file = dir / "citybus.db";
  StoreOpening opening = open_saved_store(dir.path());
  EXPECT_TRUE(opening.saving) << opening.message;
  opening.store->SetInt("coins", 100);
  opening.store->SetInt("levels", 2);
  EXPECT_TRUE(opening.store->sync());  // committed and folded into the file: the log is empty
  made.seal_after_first = read_bytes(dir / "citybus.db-seal");
  // Another connection keeps the game's close from folding the log into the file.
  sqlite3* holder = nullptr;
  EXPECT_EQ(sqlite3_open(file.c_str(), &holder), SQLITE_OK);
  // Opening alone does not read the database; the SELECT makes this connection join the log.
  // SQLite folds the log when the last connection closes, so the game's close leaves it standing
  // while the holder is open.
  EXPECT_EQ(sqlite3_exec(holder, "SELECT count(*) FROM saved", nullptr, nullptr, nullptr), SQLITE_OK);
  opening.store->SetInt("coins", 250);
  opening.store->SetInt("once", 1);
  opening.store.reset();  // commits the second save and closes
  // The copies are taken before the holder closes, because its close would be the last one and
  // would fold and remove the log.
  made.file = read_bytes(file);
  made.log = read_bytes(dir / "citybus.db-wal");
  made.seal_after_second = read_bytes(dir / "citybus.db-seal");
  sqlite3_close(holder);
  return made;
}

TEST(SilentDamage, ALogThatLostItsLastCommitIsReportedWithThatCommitsKeys) {
  const TwoCommits made = make_two_commits();
  ASSERT_GT(made.log.size(), 4096u) << "the second commit is in the log";
  ASSERT_FALSE(made.seal_after_second.empty());
  std::string other_seal;  // the seal of another save, many commits further
  {
    test::TempDir other;
    StoreOpening opening = open_saved_store(other.path());
    for (int i = 0; i < 5; ++i) {
      opening.store->SetInt("coins", i);
      opening.store->sync();
    }
    other_seal = read_bytes(other / "citybus.db-seal");
  }
  // A log frame is a 24-byte header and one page, so dropping 100 bytes leaves the last frame
  // incomplete. SQLite then finds no commit at the end of the second save and ignores all of it,
  // so coins falls back from 250 to 100 and once is gone.
  const std::string cut_log = made.log.substr(0, made.log.size() - 100);  // inside its last frame

  struct Case {
    const char* name;
    std::string log;
    const std::string* seal;  ///< null: no seal file
    std::size_t seal_bytes;   ///< how much of it was written
    bool reported;
  };
  const std::size_t whole = std::string::npos;
  // A loss is reported when a whole seal of this save is ahead of the log. An older seal shows
  // nothing missing, and a torn, absent or foreign one gives no evidence about this log, so those
  // openings stay quiet even where the commit is gone.
  const Case cases[] = {
      {"the log cut inside the second commit", cut_log, &made.seal_after_second, whole, true},
      {"the whole log", made.log, &made.seal_after_second, whole, false},
      {"killed before the seal was written", made.log, &made.seal_after_first, whole, false},
      {"the log cut, the seal torn", cut_log, &made.seal_after_second, 30, false},
      {"the log cut, no seal", cut_log, nullptr, whole, false},
      {"the log cut, another save's seal", cut_log, &other_seal, whole, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDir dir;
    const fs::path file = dir / "citybus.db";
    write_bytes(file, made.file);
    write_bytes(dir / "citybus.db-wal", c.log);
    if (c.seal) write_bytes(dir / "citybus.db-seal", c.seal->substr(0, c.seal_bytes));

    StoreOpening opening = open_saved_store(dir.path());
    ASSERT_TRUE(opening.saving) << opening.message;
    const KeyValueStore& store = *opening.store;
    // Worked out from the log's length and not from the reported flag: three cases lose the commit
    // without a report, and the values must still fall back.
    const bool lost = c.log.size() < made.log.size();
    EXPECT_EQ(store.GetInt("levels"), 2);
    EXPECT_EQ(store.GetInt("coins"), lost ? 100 : 250) << "SQLite reads what the log still holds";
    EXPECT_EQ(store.HasKey("once"), !lost);
    EXPECT_TRUE(opening.damage.failed_check.empty());
    if (c.reported) {
      EXPECT_EQ(opening.damage.lost_saves, 1u);
      EXPECT_EQ(opening.damage.lost_keys, (std::vector<std::string>{"coins", "once"}));
      EXPECT_EQ(opening.message, "saved data " + file.string() +
                                     ": the last save (keys \"coins\", \"once\") was lost before it reached the disk");
    } else {
      EXPECT_FALSE(opening.damage.any());
      EXPECT_EQ(opening.message, "");
    }
    // The first open must leave nothing behind that reports the same loss again, in the quiet
    // cases as well as the reported one.
    opening.store.reset();
    StoreOpening reopened = open_saved_store(dir.path());
    EXPECT_EQ(reopened.message, "") << "told once";
  }
}

TEST(SilentDamage, TheSealMovesAsideWithADamagedFile) {
  test::TempDir dir;
  save(dir.path(), kOthers);
  ASSERT_TRUE(fs::exists(dir / "citybus.db-seal"));
  const std::string seal = read_bytes(dir / "citybus.db-seal");
  // The x bytes replace the SQLite header too, so no part of the file can be read as a database
  // and it goes aside.
  write_bytes(dir / "citybus.db", std::string(5000, 'x'));

  StoreOpening opening = open_saved_store(dir.path());
  ASSERT_TRUE(opening.saving) << opening.message;
  std::vector<fs::path> aside;
  for (const auto& e : fs::directory_iterator(dir.path())) {
    // The fresh store may have a seal of its own under the usual name, so that one is skipped; the
    // byte comparison then shows that the old seal was moved.
    if (e.path().filename().string().ends_with("-seal") && e.path().filename() != "citybus.db-seal") {
      aside.push_back(e.path());
    }
  }
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(read_bytes(aside[0]), seal);
  EXPECT_TRUE(aside[0].filename().string().starts_with("citybus.db.damaged-"));
}

}  // namespace
}  // namespace cb
