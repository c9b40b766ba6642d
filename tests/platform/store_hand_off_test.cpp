/*
 * Checks a queue that carries batches of store entries from the thread that submits them to a
 * writer thread. Submitting numbers the batches from 1; the writer takes what is pending as one
 * linked list, oldest first, and gives that list back so its batches and their string buffers can
 * be filled again. When nothing is pending, the writer sleeps on a wake count that it read before
 * looking.
 */
#include "platform/store_hand_off.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace cb {
namespace {

using Kind = StoreHandOff::Batch::Kind;

std::vector<StoreEntry> as_vector(const StoreHandOff::Batch& b) { return {b.entries().begin(), b.entries().end()}; }

TEST(StoreHandOff, BatchesComeOutOldestFirstWithTheirKindAndEntries) {
  StoreHandOff hand_off;
  EXPECT_EQ(hand_off.take_all(), nullptr);
  const std::vector<StoreEntry> first = {{"coins", 5}, {"UserName", std::string("Ann")}};
  const std::vector<StoreEntry> second = {{"Music", 0.5f}};
  EXPECT_EQ(hand_off.submit(Kind::Write, first), 1u);
  EXPECT_EQ(hand_off.submit(Kind::Replace, second), 2u);
  // A batch without entries still takes a number and a place in the order.
  EXPECT_EQ(hand_off.submit(Kind::Durable, {}), 3u);

  StoreHandOff::Batch* taken = hand_off.take_all();
  ASSERT_NE(taken, nullptr);
  EXPECT_EQ(taken->kind, Kind::Write);
  EXPECT_EQ(taken->seq, 1u);
  EXPECT_EQ(as_vector(*taken), first);
  ASSERT_NE(taken->next, nullptr);
  EXPECT_EQ(taken->next->kind, Kind::Replace);
  EXPECT_EQ(as_vector(*taken->next), second);
  ASSERT_NE(taken->next->next, nullptr);
  EXPECT_EQ(taken->next->next->kind, Kind::Durable);
  EXPECT_TRUE(taken->next->next->entries().empty());
  EXPECT_EQ(taken->next->next->next, nullptr);
  EXPECT_EQ(hand_off.take_all(), nullptr) << "each batch is taken once";
  hand_off.give_back(taken);
}

TEST(StoreHandOff, ABatchGivenBackIsReusedStringBuffersAndAll) {
  StoreHandOff hand_off;
  const std::string long_name(100, 'x');  // past any short-string buffer
  hand_off.submit(Kind::Write, std::vector<StoreEntry>{{"UserName", long_name}});
  StoreHandOff::Batch* taken = hand_off.take_all();
  const StoreHandOff::Batch* const batch = taken;
  const char* const buffer = std::get<std::string>(taken->entries()[0].value).data();
  hand_off.give_back(taken);

  // The 90 characters fit in the buffer that already held 100, so assigning over the old string
  // needs no new memory and data() keeps its address.
  const std::vector<StoreEntry> next = {{"UserName", std::string(90, 'y')}};
  hand_off.submit(Kind::Write, next);
  taken = hand_off.take_all();
  EXPECT_EQ(taken, batch);
  EXPECT_EQ(std::get<std::string>(taken->entries()[0].value).data(), buffer);
  EXPECT_EQ(as_vector(*taken), next) << "only the new entries, with their new values";
  hand_off.give_back(taken);
}

TEST(StoreHandOff, AWaitReturnsAtOnceForAWakeItHasNotSeenAndTimesOutOtherwise) {
  StoreHandOff hand_off;
  const std::uint32_t before = hand_off.wakes();
  EXPECT_FALSE(hand_off.wait(before, std::chrono::milliseconds(0)));
  hand_off.submit(Kind::Durable, {});
  // There is no time limit here, so a wake that went unnoticed would hang the test rather than
  // fail it.
  EXPECT_TRUE(hand_off.wait(before, std::nullopt)) << "the submit came after `before` was read";
  hand_off.give_back(hand_off.take_all());
}

// The writer's side on its own thread, as the backend runs it: every batch arrives once, in
// order, with what was put in it, while the store's thread reuses the batches given back.
TEST(StoreHandOff, AWriterOnItsOwnThreadGetsEveryBatchInOrder) {
  constexpr int kBatches = 3000;
  StoreHandOff hand_off;
  std::vector<int> seen;
  std::thread writer([&] {
    while (seen.size() < static_cast<std::size_t>(kBatches)) {
      // The count must be read before take_all(). Read afterwards, it could already include a
      // batch submitted in between, and the wait would sleep with that batch pending.
      const std::uint32_t wakes = hand_off.wakes();
      StoreHandOff::Batch* batches = hand_off.take_all();
      if (!batches) {
        hand_off.wait(wakes, std::nullopt);
        continue;
      }
      for (const StoreHandOff::Batch* b = batches; b; b = b->next) {
        const auto entries = b->entries();
        // The size follows from the number on both sides: batch 7 carries 7 % 4 + 1 = 4 entries. A
        // mismatch adds a -1, which upsets the final count or order.
        if (entries.size() != static_cast<std::size_t>(b->seq % 4 + 1)) seen.push_back(-1);
        for (const StoreEntry& e : entries) {
          if (e.key != "key " + std::to_string(b->seq) || std::get<int>(e.value) != static_cast<int>(b->seq)) {
            seen.push_back(-1);
          }
        }
        seen.push_back(static_cast<int>(b->seq));
      }
      hand_off.give_back(batches);
    }
  });
  std::vector<StoreEntry> entries;
  for (int i = 1; i <= kBatches; ++i) {
    entries.assign(static_cast<std::size_t>(i % 4 + 1), StoreEntry{"key " + std::to_string(i), i});
    hand_off.submit(Kind::Write, entries);
  }
  // The writer thread alone touches seen until this join, so the checks below need no lock.
  writer.join();
  ASSERT_EQ(seen.size(), static_cast<std::size_t>(kBatches));
  for (int i = 0; i < kBatches; ++i) ASSERT_EQ(seen[static_cast<std::size_t>(i)], i + 1);
}

}  // namespace
}  // namespace cb
