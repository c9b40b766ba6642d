/*
 * Keeps entries in a map inside a Storage held by shared pointer: write merges a batch into it,
 * replace_all empties it first, and both count the call and remember its entries.
 */
#include "platform/memory_backend.h"

#include <utility>

namespace cb {

MemoryBackend::MemoryBackend(std::shared_ptr<Storage> storage) : storage_(std::move(storage)) {}

std::vector<StoreEntry> MemoryBackend::load_all() {
  std::vector<StoreEntry> all;
  for (const auto& [key, value] : storage_->saved) all.push_back(StoreEntry{key, value});
  return all;
}

void MemoryBackend::write(std::span<const StoreEntry> batch) {
  // A key repeated in the batch ends with its last value, though last_batch keeps both entries.
  for (const StoreEntry& e : batch) storage_->saved.insert_or_assign(e.key, e.value);
  ++storage_->writes;
  storage_->last_batch.assign(batch.begin(), batch.end());
}

void MemoryBackend::replace_all(std::span<const StoreEntry> entries) {
  storage_->saved.clear();
  for (const StoreEntry& e : entries) storage_->saved.insert_or_assign(e.key, e.value);
  ++storage_->replaces;
  storage_->last_batch.assign(entries.begin(), entries.end());
}

}  // namespace cb
