/*
 * Checks that saved values survive closing, killing, damage and unusable rows, using real database
 * files in temporary directories. Most tests open a store, change it, sync or close it, then look
 * at the file through a separate query or a reopen. An opening ends in one of three ways: saving,
 * playing on in memory without saving, or refused because the directory is in use. Since a
 * directory takes one store at a time, a test must let go of its store before it opens the next
 * one there. The kill test forks a writer and compares what it acknowledged with what a reopen
 * finds.
 */
#include "platform/sqlite_backend.h"

#include "platform/key_value_store.h"
#include "support/file_bytes.h"
#include "support/saved_rows.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <random>
#include <sstream>
#include <type_traits>

namespace cb {
namespace {

namespace fs = std::filesystem;

using test::query;
using test::read_bytes;
using test::write_bytes;

// Returns void because the ASSERT macros leave the function with a plain return. Several
// statements may be given in one string.
void make_sqlite_file(const fs::path& file, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

/// Files in `dir` whose name starts with `prefix`, without the companions SQLite and the seal keep
/// beside a database.
std::vector<fs::path> files_starting(const fs::path& dir, const std::string& prefix) {
  std::vector<fs::path> found;
  for (const auto& e : fs::directory_iterator(dir)) {
    const std::string name = e.path().filename().string();
    // Left out so that one database counts as one file, whether or not its companions are still
    // there.
    const bool companion = name.ends_with("-wal") || name.ends_with("-shm") || name.ends_with("-seal");
    if (name.rfind(prefix, 0) == 0 && !companion) found.push_back(e.path());
  }
  return found;
}

TEST(SqliteBackend, SyncMakesEveryTypeDurableAndAReopenReadsItBack) {
  test::TempDir dir;
  // Kept in byte order of the keys, capitals before small letters, because the entries read back
  // are compared by position. The explicit lengths keep the zero bytes inside the last key and
  // value, which a plain literal would cut off.
  const std::vector<StoreEntry> saved = {
      {"D3", 1},
      {"Music", 0.1f},
      {"SavedDate", std::string("6/1/2024 12:00:00 PM")},
      {"Sound", -0.0f},
      {"UserName", std::string("Zoë 'quoted' \"name\"")},
      {"coins", std::numeric_limits<int>::max()},
      {"empty", std::string()},
      {"huge", std::numeric_limits<float>::max()},
      {"low", std::numeric_limits<int>::min()},
      {std::string("with\0nul", 8), std::string("x\0y", 3)},
  };
  {
    // The scope closes this store before the reopen below, which would otherwise be refused.
    StoreOpening opening = open_saved_store(dir.path());
    ASSERT_TRUE(opening.saving) << opening.message;
    EXPECT_EQ(opening.message, "");
    for (const StoreEntry& e : saved) {
      std::visit(
          [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            // The setter is picked at compile time, since each visited type fits a different one.
            if constexpr (std::is_same_v<T, int>) opening.store->SetInt(e.key, v);
            if constexpr (std::is_same_v<T, float>) opening.store->SetFloat(e.key, v);
            if constexpr (std::is_same_v<T, std::string>) opening.store->SetString(e.key, v);
          },
          e.value);
    }
    ASSERT_TRUE(opening.store->sync());
    // Another connection sees it while the game still runs: it is committed, not just queued.
    EXPECT_EQ(query(dir / "citybus.db", "SELECT count(*) FROM saved"), std::vector<std::string>{"10"});
    EXPECT_EQ(query(dir / "citybus.db", "SELECT type FROM saved WHERE key = 'Music'"),
              std::vector<std::string>{"float"});
  }
  StoreOpening reopened = open_saved_store(dir.path());
  ASSERT_TRUE(reopened.saving) << reopened.message;
  std::vector<StoreEntry> back = reopened.store->entries();
  ASSERT_EQ(back.size(), saved.size());
  for (std::size_t i = 0; i < back.size(); ++i) {
    EXPECT_EQ(back[i], saved[i]) << back[i].key;
    // The type is compared as well as the value, so that an int must not come back as a float.
    EXPECT_EQ(back[i].value.index(), saved[i].value.index()) << back[i].key;
  }
  // Negative zero equals positive zero, so the comparison above cannot notice a lost sign.
  EXPECT_TRUE(std::signbit(reopened.store->GetFloat("Sound")));
}

TEST(SqliteBackend, TickWritesNothingUntilASecondOfRealTimeHasPassed) {
  test::TempDir dir;
  // Opened without the store round it, to reach the backend's wait_durable and stats.
  BackendOpening opening = open_sqlite_backend(dir.path());
  ASSERT_EQ(opening.status, BackendOpening::Status::Ready) << opening.message;
  // Taken before the move below; it stays valid as long as the store that now owns the backend.
  SqliteBackend* backend = opening.backend.get();
  KeyValueStore store(std::move(opening.backend));
  const fs::path file = dir / "citybus.db";
  auto coins_on_disk = [&] {
    backend->wait_durable();  // lets the writer finish what it was given, hands nothing new over
    return query(file, "SELECT value FROM saved WHERE key = 'coins'");
  };

  store.SetInt("coins", 1);
  // The first tick hands its change over at once; the second counts from here, so 100.999 is still
  // too early and 101.0 is just enough.
  store.tick(100.0);
  EXPECT_EQ(coins_on_disk(), std::vector<std::string>{"1"});
  store.SetInt("coins", 2);
  store.tick(100.4);
  store.tick(100.999);
  EXPECT_EQ(coins_on_disk(), std::vector<std::string>{"1"});
  EXPECT_EQ(backend->stats().transactions, 1u);
  store.tick(101.0);
  EXPECT_EQ(coins_on_disk(), std::vector<std::string>{"2"});
  EXPECT_EQ(backend->stats().transactions, 2u);
}

// --- a kill at any moment -------------------------------------------------------------------

const char* const kGenerationKeys[] = {"counter", "coins", "levels", "Levels", "LvlEngine2"};

/// Child side: every generation sets all keys to it, syncs, then reports it on `ack`.
[[noreturn]] void write_generations(const fs::path& dir, int ack) {
  // The child leaves through _exit, which skips the exit handlers and static destructors copied
  // from the test process. The codes 3, 4 and 5 tell which step failed.
  StoreOpening opening = open_saved_store(dir);
  if (!opening.saving) _exit(3);
  KeyValueStore& store = *opening.store;
  // Goes on from the generation found on disk; a fresh store reads 0 and so begins at 1.
  for (std::int64_t gen = store.GetInt("counter") + 1;; ++gen) {
    // All keys carry the same generation, so a flush that was saved in part shows up as keys that
    // disagree.
    for (const char* key : kGenerationKeys) store.SetInt(key, static_cast<int>(gen));
    store.SetFloat("Music", static_cast<float>(gen));
    store.SetString("SavedDate", "generation " + std::to_string(gen));
    if (gen % 3 == 0) store.flush();  // some generations go out without waiting
    if (!store.sync()) _exit(4);
    // Sent after the sync has returned, so an acknowledged generation is known to be durable. A
    // write this small goes into a pipe whole or not at all.
    if (write(ack, &gen, sizeof gen) != sizeof gen) _exit(5);
  }
}

/// Reads acknowledgements for up to `ms` milliseconds (or until the first one if `until_first`);
/// true if any came.
bool read_acks(int fd, int ms, bool until_first, std::int64_t& last, std::string& partial) {
  bool any = false;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  for (;;) {
    // Past the deadline this is negative and poll is given 0, so one last look still takes
    // whatever is already waiting.
    int left = static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count());
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, std::max(left, 0)) <= 0) return any;
    char buf[512];
    ssize_t n = read(fd, buf, sizeof buf);
    // Zero means every write end is closed, which ends the reading early once the child is dead.
    if (n <= 0) return any;
    partial.append(buf, static_cast<std::size_t>(n));
    // A read may end in the middle of a number, so the rest stays in partial for the next read or
    // call: 20 bytes give two acknowledgements and leave 4 bytes. The newest one wins.
    while (partial.size() >= sizeof last) {
      std::memcpy(&last, partial.data(), sizeof last);
      partial.erase(0, sizeof last);
      any = true;
    }
    if ((any && until_first) || left <= 0) return any;
  }
}

TEST(SqliteBackend, AKillAtAnyMomentLeavesOneWholeFlushNoOlderThanTheLastSync) {
  test::TempDir dir;
  // A fixed seed repeats the same choices on each run, though the exact moment of a kill still
  // varies.
  std::mt19937 rng(77);
  std::int64_t acknowledged = 0;  // the last generation a writer saw synced
  std::int64_t seen = 0;          // the generation found at the last reopen
  // All rounds share one directory, so each writer goes on from what the previous kill left
  // behind.
  for (int round = 0; round < 32; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int pipe_fds[2];
    ASSERT_EQ(pipe(pipe_fds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(pipe_fds[0]);
      write_generations(dir.path(), pipe_fds[1]);
    }
    // The parent must drop its copy of the write end, or the pipe would never report its end after
    // the child dies.
    close(pipe_fds[1]);
    std::string partial;
    // A quarter of the rounds kill early (maybe while opening); the rest after the first sync.
    const bool early = rng() % 4 == 0;
    // An early round skips the wait and counts as synced, as it has no acknowledgement to demand.
    const bool synced = early || read_acks(pipe_fds[0], 5000, true, acknowledged, partial);
    // Lets the writer run 0 to 5 ms more, so that kills land at different points of a flush.
    read_acks(pipe_fds[0], static_cast<int>(rng() % 6), false, acknowledged, partial);
    kill(child, SIGKILL);
    int status = 0;
    // The child must be gone before the reopen, since a directory still in use is refused.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Without this drain the newest acknowledgements could be missed and the upper bound below
    // would be too low.
    read_acks(pipe_fds[0], 1000, false, acknowledged, partial);  // acks written before the kill
    close(pipe_fds[0]);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself with status " << WEXITSTATUS(status);
    ASSERT_TRUE(synced) << "no sync came back within 5 s";

    // An early kill can come before the file has been made.
    if (fs::exists(dir / "citybus.db")) {
      EXPECT_EQ(query(dir / "citybus.db", "PRAGMA integrity_check"), std::vector<std::string>{"ok"});
    }
    StoreOpening opening = open_saved_store(dir.path());
    ASSERT_TRUE(opening.saving) << opening.message;
    EXPECT_EQ(opening.message, "");
    const KeyValueStore& store = *opening.store;
    const int gen = store.GetInt("counter");
    // An early round may bring no acknowledgement at all; the generation found at the last reopen
    // must then still be there.
    const std::int64_t floor = std::max(acknowledged, seen);
    EXPECT_GE(gen, floor) << "nothing synced is lost";
    // With 12 acknowledged, 13 may be committed while its acknowledgement was never sent, but 14
    // cannot have begun.
    EXPECT_LE(gen, floor + 1) << "at most the one generation in flight when killed";
    seen = gen;
    for (const char* key : kGenerationKeys) EXPECT_EQ(store.GetInt(key), gen) << key;
    EXPECT_EQ(store.GetFloat("Music"), static_cast<float>(gen));
    // Generation 0 means no flush ever reached the disk, so the date is missing and reads as
    // empty.
    EXPECT_EQ(store.GetString("SavedDate"), gen ? "generation " + std::to_string(gen) : "");
    // Later rounds build on this directory, so one failure would only repeat itself in them.
    if (HasFailure()) return;
  }
}

// --- rows the game cannot use ---------------------------------------------------------------

// The game's own check names a few keys here; the store itself knows no catalogue.
std::string test_check(const StoreEntry& e) {
  // An empty answer means the row is usable; other text follows the quoted key in the message.
  // Music, Rewards and CompanyName are listed so that their planted rows fail on the value and not
  // on the name.
  for (const char* known : {"coins", "levels", "car2", "Music", "Rewards", "CompanyName", "UserName", "Sound"}) {
    if (e.key != known) continue;
    const int* i = std::get_if<int>(&e.value);
    return e.key == "coins" && i && *i < 0 ? "holds " + std::to_string(*i) + ", outside 0 to 2147483647" : "";
  }
  return "is not one this citybus uses";
}

// A newer game's key or type, an edited value out of range, a value that does not read as its
// type: the game plays on without the row and never rewrites it, so it is there for the game that
// wrote it. Only a set of that key by this game (or a whole import) replaces it.
TEST(SqliteBackend, RowsTheGameCannotUseStayByteForByteThroughPlayAndReopens) {
  struct Case {
    const char* row;   // SQL values of one row
    const char* says;  // its line, after `saved key `
  };
  // The lines about types and text come from the store itself; the other three come from
  // test_check.
  const Case cases[] = {
      {"('futureKey', 'integer', 7)", "\"futureKey\" is not one this citybus uses"},
      {"('coins', 'integer', -5)", "\"coins\" holds -5, outside 0 to 2147483647"},
      {"('Music', 'integer', 'loud')", "\"Music\" is marked integer but holds no value of that type"},
      {"('flag', 'bool', 1)", "\"flag\" has type \"bool\", which this citybus does not read"},
      {"('Rewards', 'float', 1e300)", "\"Rewards\" is marked float but holds no value of that type"},
      {"('CompanyName', 'string', x'00ff')", "\"CompanyName\" is marked string but holds no value of that type"},
      {"(x'6b01', 'integer', 1)", "\"k\\x01\" is not stored as text"},
      {"('bad' || char(10) || char(27), 'integer', 1)", "\"bad\\n\\x1b\" is not one this citybus uses"},
  };
  test::TempDir dir;
  const fs::path file = dir / "citybus.db";
  {
    StoreOpening o = open_saved_store(dir.path());
    o.store->SetInt("levels", 3);
    o.store->SetString("UserName", "Ann");
    ASSERT_TRUE(o.store->sync());
  }
  // Builds the planted rows and the expected lines from the same table, so the two cannot drift
  // apart.
  std::string insert;
  std::vector<std::string> lines;
  for (const Case& c : cases) {
    insert += std::string(lines.empty() ? "" : ", ") + c.row;
    lines.push_back(std::string("saved key ") + c.says + "; the game ignores it and keeps it as it is");
  }
  test::plant_rows(file, insert);
  std::map<std::string, std::string> kept = test::raw_rows(file);
  // Drops the two good rows, which play will change; what remains are the planted ones that must
  // not change.
  kept.erase("levels");
  kept.erase("UserName");
  ASSERT_EQ(kept.size(), std::size(cases));
  // Both sides are sorted before they are compared, so the order in which rows are reported does
  // not matter.
  std::sort(lines.begin(), lines.end());
  auto sorted = [](std::vector<std::string> v) {
    std::sort(v.begin(), v.end());
    return v;
  };

  // The second start reads what the first one wrote, which shows that the ignored rows also
  // survive a save made by a game that cannot use them.
  for (int start = 0; start < 2; ++start) {
    SCOPED_TRACE("start " + std::to_string(start + 1));
    StoreOpening o = open_saved_store(dir.path(), test_check);
    ASSERT_TRUE(o.saving) << o.message;
    EXPECT_EQ(o.message, "") << "nothing is moved aside";
    EXPECT_EQ(sorted(o.ignored), lines) << "one line per row, on every start";
    const std::vector<StoreEntry> used =
        start == 0 ? std::vector<StoreEntry>{{"UserName", std::string("Ann")}, {"levels", 3}}
                   : std::vector<StoreEntry>{{"Sound", 0.5f}, {"UserName", std::string("Bo")}, {"car2", 1}, {"levels", 4}};
    EXPECT_EQ(o.store->entries(), used);
    EXPECT_EQ(o.store->GetInt("coins"), 0) << "read as missing";
    EXPECT_FALSE(o.store->HasKey("futureKey"));
    // Played a little: other keys change, the store hands them off and syncs.
    o.store->SetInt("levels", 4);
    o.store->SetString("UserName", "Bo");
    o.store->SetFloat("Sound", 0.5f);
    // The tick, the flush and the sync each get a chance to write, and none of them may touch an
    // ignored row.
    o.store->tick(10.0);
    o.store->SetInt("car2", 1);
    o.store->flush();
    ASSERT_TRUE(o.store->sync());
    // Closes the store before the raw file is read and before the next round opens the directory.
    o.store.reset();
    EXPECT_TRUE(files_starting(dir.path(), "citybus.db.damaged-").empty());
    std::map<std::string, std::string> after = test::raw_rows(file);
    for (const auto& [key, row] : kept) EXPECT_EQ(after[key], row) << "byte for byte";
  }

  {
    StoreOpening o = open_saved_store(dir.path(), test_check);
    o.store->SetInt("coins", 100);  // the game's own set replaces the row, as any set does
    ASSERT_TRUE(o.store->sync());
  }
  std::map<std::string, std::string> after = test::raw_rows(file);
  EXPECT_EQ(after["coins"], "3:coins|3:integer|1:100");
  EXPECT_EQ(after["futureKey"], kept["futureKey"]);
  {
    StoreOpening o = open_saved_store(dir.path(), test_check);
    // One fewer than was planted, because coins now holds a usable 100.
    EXPECT_EQ(o.ignored.size(), std::size(cases) - 1);
    // Unlike a set, which replaces one key, this also removes the ignored rows, so a single row is
    // left in the file.
    o.store->replace_all({{"levels", 9}});  // an import makes the content exactly what it holds
    ASSERT_TRUE(o.store->sync());
  }
  EXPECT_EQ(test::raw_rows(file), (std::map<std::string, std::string>{{"levels", "3:levels|3:integer|1:9"}}));
}

// --- damaged and foreign files --------------------------------------------------------------

TEST(SqliteBackend, ADamagedOrForeignFileIsMovedAsideAndAFreshStoreStarts) {
  struct Case {
    const char* name;
    std::function<void(const fs::path& dir)> make;
    const char* says;
  };
  const Case cases[] = {
      {"text", [](const fs::path& d) { write_bytes(d / "citybus.db", std::string(3000, 'x') + "\nnot a db\n"); },
       "is damaged"},
      {"another program's database",
       [](const fs::path& d) { make_sqlite_file(d / "citybus.db", "CREATE TABLE scores (name, points); INSERT INTO scores VALUES ('a', 1);"); },
       "is not a citybus save"},
      {"our mark but another table",
       [](const fs::path& d) {
         // The mark alone is not enough: this saved table has no type column.
         make_sqlite_file(d / "citybus.db", "PRAGMA application_id = 1128428915; CREATE TABLE saved (key, value);");
       },
       "is not a citybus save"},
      {"our file with broken pages",
       [](const fs::path& d) {
         {
           // Closing the store at the end of this scope must put all 400 rows in the file, as
           // nothing here calls sync.
           StoreOpening o = open_saved_store(d);
           for (int i = 0; i < 400; ++i) o.store->SetString("key" + std::to_string(i), std::string(40, 'v'));
         }
         std::string bytes = read_bytes(d / "citybus.db");
         // Makes sure there is enough file beyond the first 4096 bytes for the damage below to
         // hit.
         ASSERT_GT(bytes.size(), 8192u);
         // The first 4096 bytes stay whole, so the file still opens as ours and the fault lies in
         // the pages behind them.
         for (std::size_t i = 4096; i < bytes.size(); i += 7) bytes[i] = static_cast<char>(0xA5);
         write_bytes(d / "citybus.db", bytes);
       },
       "is damaged"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDir dir;
    c.make(dir.path());
    // Read before the store opens, to prove later that the file set aside is the same byte for
    // byte.
    const std::string original = read_bytes(dir / "citybus.db");

    StoreOpening opening = open_saved_store(dir.path());
    ASSERT_TRUE(opening.saving) << opening.message;
    EXPECT_FALSE(opening.refused);
    EXPECT_EQ(opening.store->size(), 0u);

    std::vector<fs::path> aside = files_starting(dir.path(), "citybus.db.damaged-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(read_bytes(aside[0]), original) << "moved, not changed";
    // The message must fit on one line, even when it holds both paths and the reason.
    EXPECT_EQ(opening.message.find('\n'), std::string::npos);
    EXPECT_NE(opening.message.find((dir / "citybus.db").string() + " " + c.says), std::string::npos)
        << opening.message;
    EXPECT_NE(opening.message.find("moved it to " + aside[0].string()), std::string::npos) << opening.message;

    opening.store->SetInt("coins", 9);
    // Closing without a sync must still save the coins, as the reopen below expects.
    opening.store.reset();
    StoreOpening reopened = open_saved_store(dir.path());
    EXPECT_EQ(reopened.message, "");
    EXPECT_EQ(reopened.store->GetInt("coins"), 9);
    // Still one: the fresh store is accepted on the second start and not moved aside in its turn.
    EXPECT_EQ(files_starting(dir.path(), "citybus.db.damaged-").size(), 1u);
  }
}

TEST(SqliteBackend, ADataDirectoryThatCannotBeWrittenPlaysOnWithoutSaving) {
  struct Case {
    const char* name;
    const char* dir;
  };
  // In the first case the directory cannot be made, because its parent is a file; in the second
  // the path itself is a file.
  const Case cases[] = {{"below a regular file", "file/sub"}, {"a regular file", "file"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDir tmp;
    write_bytes(tmp / "file", "keep me");
    const fs::path dir = tmp / c.dir;

    StoreOpening opening = open_saved_store(dir);
    EXPECT_FALSE(opening.saving);
    EXPECT_FALSE(opening.refused);
    // Not saving differs from being refused: the game still gets a store that works in memory.
    ASSERT_NE(opening.store, nullptr);
    EXPECT_EQ(opening.message.find('\n'), std::string::npos);
    EXPECT_NE(opening.message.find(dir.string()), std::string::npos) << opening.message;
    EXPECT_NE(opening.message.find("without saving"), std::string::npos) << opening.message;

    opening.store->SetInt("coins", 3);
    opening.store->tick(5.0);
    opening.store->flush();
    // False tells the caller that nothing is durable, while the value stays readable for this run.
    EXPECT_FALSE(opening.store->sync());
    EXPECT_EQ(opening.store->GetInt("coins"), 3);
    EXPECT_EQ(read_bytes(tmp / "file"), "keep me");
  }
}

TEST(SqliteBackend, ASecondGameOnTheSameDirectoryIsRefused) {
  test::TempDir dir;
  StoreOpening first = open_saved_store(dir.path());
  ASSERT_TRUE(first.saving) << first.message;

  // Refused within the same process too, so a lock that a process can take twice would not be
  // enough.
  StoreOpening second = open_saved_store(dir.path());
  EXPECT_TRUE(second.refused);
  EXPECT_EQ(second.store, nullptr);
  EXPECT_EQ(second.message, "another citybus is using " + dir.path().string());

  pid_t child = fork();
  ASSERT_GE(child, 0);
  // The child answers through its exit status, since a failed check inside it would not reach the
  // parent's results.
  if (child == 0) _exit(open_saved_store(dir.path()).refused ? 0 : 1);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "another process is refused too";

  // Letting go of the store must free the directory at once for the next opening.
  first.store.reset();
  StoreOpening third = open_saved_store(dir.path());
  EXPECT_TRUE(third.saving) << third.message;
}

}  // namespace
}  // namespace cb
