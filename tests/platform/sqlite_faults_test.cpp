// The saved-data store when the disk misbehaves, through a fault-injecting file layer under
// SQLite: a full disk, a save that cannot be written, syncs on every commit, damaged rows, a
// deleted lock file.

#include "platform/key_value_store.h"
#include "platform/sqlite_backend.h"
#include "support/faulty_vfs.h"
#include "support/file_bytes.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <sstream>

namespace cb {
namespace {

namespace fs = std::filesystem;

using test::read_bytes;

// The store file moved aside shares its name prefix with its -wal, -shm and -seal companions, so
// those are filtered out and one damaged store counts as one path.
std::vector<fs::path> aside_files(const fs::path& dir) {
  std::vector<fs::path> found;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().filename().string().starts_with("citybus.db.damaged-") && !e.path().string().ends_with("-wal") &&
        !e.path().string().ends_with("-shm") && !e.path().string().ends_with("-seal"))
      found.push_back(e.path());
  return found;
}

// The opening is local, so the store is closed on return and callers may read or edit the file's
// bytes straight afterwards. A failed ASSERT leaves this helper but not the calling test, which
// then runs on with whatever was saved.
void save(const fs::path& dir, const std::vector<StoreEntry>& entries) {
  StoreOpening opening = open_saved_store(dir);
  ASSERT_TRUE(opening.saving) << opening.message;
  opening.store->replace_all(entries);
  ASSERT_TRUE(opening.store->sync());
}

// Members are destroyed in reverse order once the test body has ended: stores opened as locals in
// the body close first, then the faulty file layer goes, and the directory last.
struct SqliteFaults : testing::Test {
  test::TempDir dir;
  test::FaultyVfs vfs;
};

TEST_F(SqliteFaults, EveryCommitIsSyncedNotOnlyTheCheckpoint) {
  StoreOpening opening = open_saved_store(dir.path());
  ASSERT_TRUE(opening.saving) << opening.message;
  KeyValueStore& store = *opening.store;
  ASSERT_TRUE(store.sync());
  // Each round commits and checkpoints. The checkpoint syncs the log twice (before copying it into
  // the file and after resetting it); a commit that is durable by itself syncs it once more.
  constexpr int kRounds = 5;
  const int before = vfs.log_syncs;
  for (int i = 1; i <= kRounds; ++i) {
    store.SetInt("coins", i);
    ASSERT_TRUE(store.sync());
  }
  // Five rounds need at least 15 log syncs. With the two checkpoint syncs alone the count would be
  // 10, so a commit that relied on the checkpoint for its durability fails here.
  EXPECT_GE(vfs.log_syncs - before, 3 * kRounds);
}

TEST_F(SqliteFaults, AFullDiskKeepsTheChangesPendingTellsWhyAndSavesThemOnceThereIsRoom) {
  {
    StoreOpening opening = open_saved_store(dir.path());
    ASSERT_TRUE(opening.saving) << opening.message;
    KeyValueStore& store = *opening.store;
    store.SetInt("coins", 100);
    ASSERT_TRUE(store.sync());

    vfs.disk_full = true;
    store.SetInt("coins", 5100);
    store.SetInt("levels", 3);
    EXPECT_FALSE(store.sync());
    EXPECT_NE(store.save_problem().find("full"), std::string::npos) << store.save_problem();
    // A failed sync must not clear the pending set: coins has an older value, 100, on disk and
    // levels has none, and both stay listed.
    EXPECT_EQ(store.unsaved_keys(), (std::vector<std::string>{"coins", "levels"}));

    vfs.disk_full = false;  // room again: the next attempt writes everything still pending
    EXPECT_TRUE(store.sync());
    EXPECT_EQ(store.save_problem(), "");
    EXPECT_TRUE(store.unsaved_keys().empty());
  }
  // The block above has closed the first store, so these values come from the file and not from
  // its memory.
  StoreOpening reopened = open_saved_store(dir.path());
  EXPECT_EQ(reopened.store->GetInt("coins"), 5100);
  EXPECT_EQ(reopened.store->GetInt("levels"), 3);
}

TEST_F(SqliteFaults, ASaveThatCannotBeWrittenOpensReadOnlyWithTheRealProgress) {
  save(dir.path(), {{"coins", 128456}, {"levels", 7}, {"UserName", std::string("Ann")}});
  const std::string before = read_bytes(dir / "citybus.db");
  vfs.read_only = true;
  StoreOpening opening = open_saved_store(dir.path());
  EXPECT_FALSE(opening.saving);
  EXPECT_TRUE(opening.read_only);
  EXPECT_FALSE(opening.refused);
  ASSERT_NE(opening.store, nullptr);
  EXPECT_EQ(opening.store->GetInt("coins"), 128456);
  EXPECT_EQ(opening.store->GetString("UserName"), "Ann");
  EXPECT_NE(opening.message.find("cannot be written"), std::string::npos) << opening.message;
  EXPECT_NE(opening.message.find("nothing will be saved"), std::string::npos) << opening.message;
  EXPECT_EQ(opening.store->save_problem(), "the saved data cannot be written");
  opening.store->SetInt("coins", 1);
  EXPECT_FALSE(opening.store->sync());
  // Closing while the file is still read-only covers the close path too: the pending coins value 1
  // must not reach the file. The bytes are compared afterwards, when this store no longer has it
  // open.
  opening.store.reset();
  vfs.read_only = false;
  EXPECT_EQ(read_bytes(dir / "citybus.db"), before);
  EXPECT_TRUE(aside_files(dir.path()).empty());
}

TEST_F(SqliteFaults, ARowTheGameDoesNotAcceptIsIgnoredTheRestKeptAndTheFileLeftWhereItIs) {
  save(dir.path(), {{"coins", -5}, {"levels", 4}, {"Music", 0.5f}});
  // An empty result accepts the row; other text is the reason, which lands after the key in the
  // ignored line. The key is compared first because std::get throws when the row holds another
  // type, such as the float in Music.
  const RowCheck no_negative_coins = [](const StoreEntry& e) -> std::string {
    return e.key == "coins" && std::get<int>(e.value) < 0 ? "holds a negative count" : "";
  };
  StoreOpening opening = open_saved_store(dir.path(), no_negative_coins);
  ASSERT_TRUE(opening.saving) << opening.message;
  // Entries come back in byte order of their keys, so the capital M of Music sorts before levels
  // although it was saved last.
  EXPECT_EQ(opening.store->entries(), (std::vector<StoreEntry>{{"Music", 0.5f}, {"levels", 4}}));
  EXPECT_EQ(opening.message, "");
  EXPECT_EQ(opening.ignored,
            std::vector<std::string>{"saved key \"coins\" holds a negative count; the game ignores it and keeps it as it is"});
  EXPECT_TRUE(aside_files(dir.path()).empty());
  opening.store->SetInt("levels", 5);
  opening.store.reset();
  StoreOpening reopened = open_saved_store(dir.path());
  EXPECT_EQ(reopened.message, "");
  EXPECT_EQ(reopened.store->entries(), (std::vector<StoreEntry>{{"Music", 0.5f}, {"coins", -5}, {"levels", 5}}))
      << "the ignored row is still in the file";
}

// Only damage SQLite itself reports sends a file aside; the rows that the game ignores there are
// not rescued into the fresh file, but the file moved aside still holds them.
TEST_F(SqliteFaults, ADamagedFileRescuesOnlyTheRowsTheGameUses) {
  std::vector<StoreEntry> entries;
  for (int i = 0; i < 600; ++i) {
    char key[16];
    std::snprintf(key, sizeof key, "key%03d", i);
    // Six rows, key000 to key500 in steps of 100, hold -1; the other 594 hold text, so a kept
    // integer betrays a row the check should have dropped.
    entries.push_back({key, i % 100 == 0 ? StoredValue(-1) : StoredValue(std::string(60, 'a'))});
  }
  save(dir.path(), entries);
  std::string bytes = read_bytes(dir / "citybus.db");
  const std::size_t page = 4096;
  // Integer division lands on the start of a page: with 12 pages, 12 / 2 = 6 and the byte at 6 *
  // 4096 = 24576 is changed. The first byte of a b-tree page gives its kind.
  bytes[(bytes.size() / page / 2) * page] = 0x7f;  // one leaf in the middle broken
  std::ofstream(dir / "citybus.db", std::ios::binary | std::ios::trunc) << bytes;
  const RowCheck no_negative = [](const StoreEntry& e) -> std::string {
    const int* i = std::get_if<int>(&e.value);
    return i && *i < 0 ? "holds a negative count" : "";
  };
  StoreOpening opening = open_saved_store(dir.path(), no_negative);
  ASSERT_TRUE(opening.saving) << opening.message;
  EXPECT_NE(opening.message.find("is damaged"), std::string::npos) << opening.message;
  for (const StoreEntry& e : opening.store->entries()) {
    EXPECT_TRUE(std::holds_alternative<std::string>(e.value)) << e.key;
  }
  EXPECT_EQ(aside_files(dir.path()).size(), 1u);
}

TEST_F(SqliteFaults, RowsOnBothSidesOfABrokenPageAreSalvaged) {
  std::vector<StoreEntry> entries;
  for (int i = 0; i < 600; ++i) {
    char key[16];
    std::snprintf(key, sizeof key, "key%03d", i);
    // The letter changes from row to row (key027 holds sixty times b, since 27 % 26 = 1), so a key
    // salvaged with its neighbour's value would be noticed.
    entries.push_back({key, std::string(60, static_cast<char>('a' + i % 26))});
  }
  save(dir.path(), entries);
  std::string bytes = read_bytes(dir / "citybus.db");
  const std::size_t page = 4096, pages = bytes.size() / page;
  ASSERT_GT(pages, 8u);
  // Break one leaf in the middle: its header says it is a page kind that does not exist.
  const std::size_t broken = pages / 2;
  bytes[broken * page] = 0x7f;
  std::ofstream(dir / "citybus.db", std::ios::binary | std::ios::trunc) << bytes;

  StoreOpening opening = open_saved_store(dir.path());
  ASSERT_TRUE(opening.saving) << opening.message;
  const std::vector<StoreEntry> kept = opening.store->entries();
  // More than 300 of the 600 rows must survive, and fewer than 600, or the broken page held none
  // of them and the case proves nothing.
  EXPECT_GT(kept.size(), entries.size() / 2) << opening.message;
  EXPECT_LT(kept.size(), entries.size());
  for (const StoreEntry& e : kept) {
    const auto original = std::find_if(entries.begin(), entries.end(), [&](const StoreEntry& o) { return o.key == e.key; });
    ASSERT_NE(original, entries.end());
    EXPECT_EQ(e, *original) << "a kept row is exactly what was saved";
  }
  EXPECT_NE(opening.message.find("is damaged"), std::string::npos) << opening.message;
  EXPECT_NE(opening.message.find("kept " + std::to_string(kept.size()) + " saved keys"), std::string::npos)
      << opening.message;
  EXPECT_EQ(aside_files(dir.path()).size(), 1u);
}

TEST_F(SqliteFaults, AnEmptyOrOneByteStoreIsReportedAndKeptNotSilentlyReplaced) {
  for (const std::string& bytes : {std::string(), std::string("x")}) {
    SCOPED_TRACE(bytes.size());
    test::TempDir d;
    std::ofstream(d / "citybus.db", std::ios::binary) << bytes;
    StoreOpening opening = open_saved_store(d.path());
    ASSERT_TRUE(opening.saving) << opening.message;
    EXPECT_NE(opening.message.find((d / "citybus.db").string() + " is damaged"), std::string::npos) << opening.message;
    const std::vector<fs::path> aside = aside_files(d.path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(read_bytes(aside[0]), bytes);
    EXPECT_NE(opening.message.find("moved it to " + aside[0].string()), std::string::npos) << opening.message;
  }
}

TEST_F(SqliteFaults, DeletingTheLockFileDoesNotLetASecondGameIn) {
  StoreOpening first = open_saved_store(dir.path());
  ASSERT_TRUE(first.saving) << first.message;
  // On POSIX systems an open file outlives its name, so the first store may still hold a lock on a
  // file that a newcomer can no longer find by path. The refusal must not depend on that name
  // alone.
  fs::remove(dir / "citybus.lock");
  StoreOpening second = open_saved_store(dir.path());
  EXPECT_TRUE(second.refused);
  EXPECT_EQ(second.store, nullptr);
  EXPECT_EQ(second.message, "another citybus is using " + dir.path().string());
}

}  // namespace
}  // namespace cb
