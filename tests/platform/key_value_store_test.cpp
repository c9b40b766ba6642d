/*
 * Checks the store on two levels. Small scripted tests run it against an in-memory backend and
 * read the backend's own counters and last batch, which shows when changes are handed off and what
 * a hand-off holds. A seeded random run then applies the same operations to the store and to a
 * std::map and compares them after closing and reopening, once for the memory backend and once for
 * SQLite. Changes are first held as dirty keys, and tick(), flush() or sync() moves them on, so
 * most tests turn on the order of sets and those calls.
 */
#include "platform/key_value_store.h"

#include "platform/memory_backend.h"
#include "platform/sqlite_backend.h"
#include "support/named_rows.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <ostream>
#include <random>

namespace cb {
namespace {

using Storage = MemoryBackend::Storage;

// The test and the backends share this Storage, so it outlives a closed store: counters stay
// readable, and a later open() finds what an earlier store left there.
struct Fixture {
  std::shared_ptr<Storage> disk = std::make_shared<Storage>();
  std::unique_ptr<KeyValueStore> open() {
    return std::make_unique<KeyValueStore>(std::make_unique<MemoryBackend>(disk));
  }
};

TEST(KeyValueStore, MissingKeysReadTheMissingValueOfEveryType) {
  KeyValueStore store;
  EXPECT_EQ(store.GetInt("coins"), 0);
  EXPECT_EQ(store.GetFloat("Music"), 0.0f);
  EXPECT_EQ(store.GetString("SavedDate"), "");
  EXPECT_FALSE(store.HasKey("coins"));
  EXPECT_EQ(store.size(), 0u);
}

TEST(KeyValueStore, AKeyReadAsAnotherTypeAnswersTheMissingValue) {
  struct Case {
    const char* name;
    std::function<void(KeyValueStore&)> set;
    int as_int;
    float as_float;
    std::string as_string;
  };
  // The last set decides both value and type, and nothing is converted: the string "12" reads as 0
  // through GetInt, and an integer 7 reads as 0.0 through GetFloat.
  const Case cases[] = {
      {"integer", [](KeyValueStore& s) { s.SetInt("k", 7); }, 7, 0.0f, ""},
      {"float", [](KeyValueStore& s) { s.SetFloat("k", 2.5f); }, 0, 2.5f, ""},
      {"string", [](KeyValueStore& s) { s.SetString("k", "12"); }, 0, 0.0f, "12"},
      {"integer then float", [](KeyValueStore& s) { s.SetInt("k", 7); s.SetFloat("k", 0.5f); }, 0, 0.5f, ""},
      {"float then string", [](KeyValueStore& s) { s.SetFloat("k", 1.0f); s.SetString("k", "x"); }, 0, 0.0f, "x"},
      {"string then integer", [](KeyValueStore& s) { s.SetString("k", "x"); s.SetInt("k", -3); }, -3, 0.0f, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KeyValueStore store;
    c.set(store);
    EXPECT_TRUE(store.HasKey("k"));
    EXPECT_EQ(store.GetInt("k"), c.as_int);
    EXPECT_EQ(store.GetFloat("k"), c.as_float);
    EXPECT_EQ(store.GetString("k"), c.as_string);
    // A set with another type replaces the entry under that key rather than adding a second one.
    EXPECT_EQ(store.size(), 1u);
  }
}

TEST(KeyValueStore, KeysAreCaseSensitive) {
  KeyValueStore store;
  store.SetInt("levels", 4);
  store.SetInt("Levels", 2);
  EXPECT_EQ(store.GetInt("levels"), 4);
  EXPECT_EQ(store.GetInt("Levels"), 2);
  EXPECT_FALSE(store.HasKey("LEVELS"));
  // The comparison depends on order: entries come sorted by key, and 'L' sorts before 'l'.
  EXPECT_EQ(store.entries(), (std::vector<StoreEntry>{{"Levels", 2}, {"levels", 4}}));
}

TEST(KeyValueStore, TickHandsOffAtMostOncePerSecondOfRealTime) {
  struct Step {
    double now;
    bool set_before;
    std::size_t writes_after;
    std::size_t dirty_after;
  };
  // Both counts are totals after the tick. The write at 0.0 holds back the change made at 0.5
  // until 1.0; the write at 3.0 does the same to the changes at 3.2 and 3.9, which share one dirty
  // key and leave in a single write at 4.0.
  const Step steps[] = {
      {0.0, true, 1, 0},   // the first change goes at once
      {0.5, true, 1, 1},   // too soon after the last
      {0.99, false, 1, 1},
      {1.0, false, 2, 0},  // a second later it follows
      {1.5, false, 2, 0},  // nothing dirty, nothing written
      {3.0, false, 2, 0},
      {3.0, true, 3, 0},   // after a quiet spell a change goes at once again
      {3.2, true, 3, 1},
      {3.9, true, 3, 1},
      {4.0, false, 4, 0},
  };
  Fixture f;
  auto store = f.open();
  int n = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE(s.now);
    // The value has to differ at each set, because setting the value already held would not make
    // the key dirty.
    if (s.set_before) store->SetInt("coins", ++n);
    store->tick(s.now);
    EXPECT_EQ(f.disk->writes, s.writes_after);
    EXPECT_EQ(store->dirty_count(), s.dirty_after);
  }
  // Five steps set the key, so the saved value is 5, the latest one and not the one that first
  // made the key dirty.
  EXPECT_EQ(std::get<int>(f.disk->saved.at("coins")), n);
}

TEST(KeyValueStore, FlushHandsOffAtOnceAndRestartsTheSecond) {
  Fixture f;
  auto store = f.open();
  store->flush();
  EXPECT_EQ(f.disk->writes, 0u) << "nothing dirty, nothing written";
  // flush() takes no time, so this tick is what tells the store that it is 10.0. The second after
  // the flush then runs until 11.0, which is why 10.5 is too soon.
  store->tick(10.0);
  store->SetInt("coins", 1);
  store->flush();
  EXPECT_EQ(f.disk->writes, 1u);
  store->SetInt("coins", 2);
  store->tick(10.5);
  EXPECT_EQ(f.disk->writes, 1u) << "a flush counts as the second's write";
  store->tick(11.0);
  EXPECT_EQ(f.disk->writes, 2u);
}

TEST(KeyValueStore, AHandOffCarriesEachDirtyKeyOnceWithItsLastValue) {
  Fixture f;
  auto store = f.open();
  store->SetInt("coins", 1);
  store->SetString("UserName", "a");
  store->SetInt("coins", 2);
  // The key changes type while still dirty; the batch must hold the float alone, with no trace of
  // the string.
  store->SetFloat("UserName", 0.25f);
  store->SetInt("coins", 3);
  EXPECT_EQ(store->dirty_count(), 2u);
  store->flush();
  std::vector<StoreEntry> batch = f.disk->last_batch;
  // The order inside a batch is not part of what is tested, so it is sorted before comparing.
  std::sort(batch.begin(), batch.end(), [](auto& a, auto& b) { return a.key < b.key; });
  EXPECT_EQ(batch, (std::vector<StoreEntry>{{"UserName", 0.25f}, {"coins", 3}}));
  store->SetInt("coins", 3);
  EXPECT_EQ(store->dirty_count(), 0u) << "setting the value a key already holds changes nothing";
}

TEST(KeyValueStore, ReplaceAllSwapsEverythingAndWritesItAsOneReplacement) {
  Fixture f;
  auto store = f.open();
  store->SetInt("coins", 5);
  // This key is missing from the replacement below, so it shows that old entries are dropped and
  // not merged.
  store->SetInt("car1", 1);
  store->sync();
  store->replace_all({{"coins", 40}, {"Music", 0.5f}});
  store->SetString("UserName", "set after the import");
  EXPECT_FALSE(store->HasKey("car1"));
  store->flush();
  EXPECT_EQ(f.disk->replaces, 1u);
  EXPECT_EQ(f.disk->writes, 1u) << "the replacement carries the later set too";
  // The first store is closed before the next one opens, so the entries compared come from the
  // shared storage and not from memory.
  store.reset();
  EXPECT_EQ(f.open()->entries(),
            (std::vector<StoreEntry>{{"Music", 0.5f}, {"UserName", std::string("set after the import")}, {"coins", 40}}));
}

// --- model test: random operations against a plain map, across reopens ------------------------

bool identical(const StoredValue& a, const StoredValue& b) {
  if (a.index() != b.index()) return false;
  // Floats are compared by their bits, since == would accept 0.0f where -0.0f was stored and hide
  // a lost sign.
  if (auto* fa = std::get_if<float>(&a)) return std::bit_cast<std::uint32_t>(*fa) == std::bit_cast<std::uint32_t>(std::get<float>(b));
  return a == b;
}

// One way of opening a store. The opener is given both places to save in and uses the one that
// suits it: the shared Storage for memory, the directory for SQLite. Calling it again with the
// same two must find the earlier data.
struct Backing {
  const char* name;
  std::function<std::unique_ptr<KeyValueStore>(const test::TempDir&, const std::shared_ptr<Storage>&)> open;
};

// GoogleTest finds this by argument lookup and prints the name instead of the raw bytes of the
// struct.
void PrintTo(const Backing& backing, std::ostream* os) { *os << backing.name; }

class KeyValueStoreModel : public testing::TestWithParam<Backing> {};

TEST_P(KeyValueStoreModel, RandomOperationsAgreeWithAPlainMapAcrossReopens) {
  test::TempDir dir;
  auto disk = std::make_shared<Storage>();
  auto store = GetParam().open(dir, disk);
  std::map<std::string, StoredValue> model;
  // The fixed seed repeats the same sequence on each run, so a reported step number can be reached
  // again.
  std::mt19937 rng(1234);
  // Gives a number from 0 to n - 1 in the type of n; n must be above zero.
  auto pick = [&](auto n) { return static_cast<decltype(n)>(rng() % n); };

  // The keys include pairs that differ in case alone, the empty key, and one with a NUL inside.
  // That one needs its length, 7, spelled out, or the string would end at "nul".
  const std::string keys[] = {"coins", "Coins", "levels", "Levels", "SavedDate", "", std::string("nul\0key", 7)};
  const int ints[] = {0, 1, -1, 25000, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
  const float floats[] = {0.0f, -0.0f, 0.1f, 1.0f, -7.25f, std::numeric_limits<float>::max(),
                          std::numeric_limits<float>::denorm_min(), 1e-30f};
  const std::string strings[] = {"", "x", "Zoë \"the driver\"", std::string(300, 'q'), std::string("a\0b", 3)};
  double now = 0.0;

  // Walks both lists by index, which works because std::map iterates in key order and entries()
  // must do the same. The ASSERT leaves just this lambda, so in the loop the check after the
  // switch is what ends the test.
  auto expect_matches = [&] {
    std::vector<StoreEntry> expected;
    for (const auto& [k, v] : model) expected.push_back({k, v});
    std::vector<StoreEntry> actual = store->entries();
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
      EXPECT_EQ(actual[i].key, expected[i].key);
      EXPECT_TRUE(identical(actual[i].value, expected[i].value)) << "key " << actual[i].key;
    }
  };

  for (int step = 0; step < 2000; ++step) {
    const std::string& key = keys[pick(std::size(keys))];
    // Of 20 equally likely numbers, nine set a value, four read, three tick, and flush, sync,
    // replace and reopen get one each. Reopening is the default case, reached by 19, so it comes
    // about 100 times in 2000 steps.
    switch (pick(20)) {
      case 0: case 1: case 2: {
        int v = pick(3) == 0 ? static_cast<int>(rng()) : ints[pick(std::size(ints))];
        store->SetInt(key, v);
        model[key] = v;
        break;
      }
      case 3: case 4: case 5: {
        float v = floats[pick(std::size(floats))];
        store->SetFloat(key, v);
        model[key] = v;
        break;
      }
      case 6: case 7: case 8: {
        const std::string& v = strings[pick(std::size(strings))];
        store->SetString(key, v);
        model[key] = v;
        break;
      }
      case 9: case 10: case 11: case 12: {
        auto it = model.find(key);
        const StoredValue* held = it == model.end() ? nullptr : &it->second;
        EXPECT_EQ(store->HasKey(key), held != nullptr);
        EXPECT_EQ(store->GetInt(key), held && std::holds_alternative<int>(*held) ? std::get<int>(*held) : 0);
        EXPECT_TRUE(identical(store->GetFloat(key),
                              held && std::holds_alternative<float>(*held) ? std::get<float>(*held) : 0.0f));
        EXPECT_EQ(store->GetString(key),
                  held && std::holds_alternative<std::string>(*held) ? std::get<std::string>(*held) : "");
        break;
      }
      case 13: case 14: case 18:
        // Moves time on by 0 to 1.4 s, so some ticks fall inside the one-second limit and others
        // beyond it.
        now += 0.1 * pick(15);
        store->tick(now);
        break;
      case 15:
        store->flush();
        break;
      case 16:
        store->sync();
        break;
      case 17: {
        std::vector<StoreEntry> kept;
        std::map<std::string, StoredValue> next;
        for (const auto& [k, v] : model) {
          // Drops about half the entries. The survivors go into a second map because the model is
          // still being iterated here.
          if (pick(2)) continue;
          kept.push_back({k, v});
          next[k] = v;
        }
        store->replace_all(std::move(kept));
        model = std::move(next);
        break;
      }
      default:
        // No flush comes first, so changes still dirty at this point must be saved by closing the
        // store. The reset also makes sure the old store is gone before the new one opens the same
        // data.
        store.reset();
        store = GetParam().open(dir, disk);
        expect_matches();
        break;
    }
    // Stops at the first step that went wrong, before later steps pile up failures that merely
    // follow from it.
    if (testing::Test::HasFailure()) FAIL() << "at step " << step;
  }
  store.reset();
  store = GetParam().open(dir, disk);
  expect_matches();
}

INSTANTIATE_TEST_SUITE_P(
    Backends, KeyValueStoreModel,
    testing::Values(
        Backing{"memory",
                [](const test::TempDir&, const std::shared_ptr<Storage>& disk) {
                  return std::make_unique<KeyValueStore>(std::make_unique<MemoryBackend>(disk));
                }},
        Backing{"sqlite",
                [](const test::TempDir& dir, const std::shared_ptr<Storage>&) {
                  StoreOpening opening = open_saved_store(dir.path());
                  // A store that does not save would otherwise show up just as missing entries
                  // after a reopen, so the opener's message is reported here.
                  EXPECT_TRUE(opening.saving) << opening.message;
                  return std::move(opening.store);
                }}),
    cb::test::RowName{});

}  // namespace
}  // namespace cb
