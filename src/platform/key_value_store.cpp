/*
 * Keeps typed values in a hash map and passes changes to a backend in batches. A setter that
 * really changes a value lists its map element as dirty; tick, flush, sync and the destructor all
 * end in hand_off, which copies the listed elements into a reused batch and writes them.
 * replace_all turns the next hand-off into a replacement of everything saved. The dirty list
 * points into the map, so no element may be erased while it is listed.
 */
#include "platform/key_value_store.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <type_traits>
#include <utility>

namespace cb {

namespace {

// Bitwise, so that setting NaN again is no change and -0.0 replaces 0.0.
bool same(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }
bool same(int a, int b) { return a == b; }
bool same(const std::string& a, std::string_view b) { return a == b; }

}  // namespace

KeyValueStore::KeyValueStore(std::unique_ptr<StoreBackend> backend) : backend_(std::move(backend)) {
  // Room for the game's whole catalogue, so frame-thread sets do not grow these.
  values_.reserve(256);
  dirty_.reserve(256);
  batch_.reserve(256);
  if (!backend_) return;
  for (StoreEntry& e : backend_->load_all()) {
    // Loaded values start clean, so opening a store causes no write by itself.
    values_.insert_or_assign(std::move(e.key), Slot{std::move(e.value), false});
  }
}

KeyValueStore::KeyValueStore(std::vector<StoreEntry> entries) : KeyValueStore() {
  for (StoreEntry& e : entries) values_.insert_or_assign(std::move(e.key), Slot{std::move(e.value), false});
}

KeyValueStore::~KeyValueStore() { flush(); }

std::vector<std::string> KeyValueStore::unsaved_keys() const {
  std::vector<std::string> keys = backend_ ? backend_->unsaved_keys() : std::vector<std::string>{};
  for (const auto* element : dirty_) keys.push_back(element->first);
  // A key can be pending in the backend and dirty here again; unique drops only neighbouring
  // duplicates, hence the sort.
  std::sort(keys.begin(), keys.end());
  keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
  return keys;
}

const StoredValue* KeyValueStore::find(std::string_view key) const {
  auto it = values_.find(key);
  return it == values_.end() ? nullptr : &it->second.value;
}

int KeyValueStore::GetInt(std::string_view key) const {
  const StoredValue* v = find(key);
  const int* i = v ? std::get_if<int>(v) : nullptr;
  return i ? *i : 0;
}

float KeyValueStore::GetFloat(std::string_view key) const {
  const StoredValue* v = find(key);
  const float* f = v ? std::get_if<float>(v) : nullptr;
  return f ? *f : 0.0f;
}

std::string KeyValueStore::GetString(std::string_view key) const {
  const StoredValue* v = find(key);
  const std::string* s = v ? std::get_if<std::string>(v) : nullptr;
  return s ? *s : std::string();
}

bool KeyValueStore::HasKey(std::string_view key) const { return find(key) != nullptr; }

void KeyValueStore::SetInt(std::string_view key, int value) { set<int>(key, value); }
void KeyValueStore::SetFloat(std::string_view key, float value) { set<float>(key, value); }
void KeyValueStore::SetString(std::string_view key, std::string_view value) {
  set<std::string>(key, value);
}

template <typename T, typename V>
void KeyValueStore::set(std::string_view key, V&& value) {
  auto it = values_.find(key);
  if (it == values_.end()) {
    // The slot must start clean: with dirty already true, mark_dirty would return early and the
    // new key would miss the hand-off.
    it = values_.emplace(std::string(key), Slot{StoredValue(std::in_place_type<T>, value), false}).first;
  } else if (T* held = std::get_if<T>(&it->second.value)) {
    if (same(*held, value)) return;
    if constexpr (std::is_same_v<T, std::string>) {
      held->assign(value);  // keeps the string's buffer
    } else {
      *held = value;
    }
  } else {
    // A change of type counts as a change even for equal numbers: int 1 set to float 1.0f is
    // written again.
    it->second.value.template emplace<T>(value);
  }
  mark_dirty(*it);
}

void KeyValueStore::mark_dirty(Map::value_type& element) {
  // The flag keeps the list free of duplicates: three sets of one key between hand-offs give one
  // entry with the last value.
  if (element.second.dirty) return;
  element.second.dirty = true;
  dirty_.push_back(&element);
}

void KeyValueStore::tick(double real_now_seconds) {
  last_tick_ = real_now_seconds;
  // The last hand-off starts at minus infinity, so the first change need not wait. After a
  // hand-off at 10.0, a change at 10.2 goes out with the first tick at 11.0 or later.
  if ((dirty_.empty() && !replace_pending_) || real_now_seconds - last_hand_off_ < 1.0) return;
  hand_off();
}

void KeyValueStore::flush() { hand_off(); }

bool KeyValueStore::sync() {
  hand_off();
  // Waits even when nothing was dirty, as earlier hand-offs may still be queued in the backend.
  return backend_ && backend_->wait_durable();
}

void KeyValueStore::hand_off() {
  if (dirty_.empty() && !replace_pending_) return;
  last_hand_off_ = last_tick_;
  if (replace_pending_) {
    replace_pending_ = false;
    // entries() below already carries the dirty values, so the list is dropped. The flags must go
    // with it, or later sets of these keys would never be listed again.
    for (auto* element : dirty_) element->second.dirty = false;
    dirty_.clear();
    if (backend_) backend_->replace_all(entries());
    return;
  }
  // The batch's entries are reused from one hand-off to the next, their strings with their buffers.
  std::size_t n = 0;
  for (auto* element : dirty_) {
    element->second.dirty = false;
    if (n < batch_.size()) {
      batch_[n].key.assign(element->first);
      batch_[n].value = element->second.value;
    } else {
      batch_.push_back(StoreEntry{element->first, element->second.value});
    }
    ++n;
  }
  dirty_.clear();
  // batch_ never shrinks: after a hand-off of five keys, one of two leaves three stale entries
  // behind, so only the first n are passed.
  if (backend_) backend_->write(std::span<const StoreEntry>(batch_.data(), n));
}

std::vector<StoreEntry> KeyValueStore::entries() const {
  std::vector<StoreEntry> all;
  all.reserve(values_.size());
  for (const auto& [key, slot] : values_) all.push_back(StoreEntry{key, slot.value});
  std::sort(all.begin(), all.end(), [](const StoreEntry& a, const StoreEntry& b) { return a.key < b.key; });
  return all;
}

void KeyValueStore::replace_all(std::vector<StoreEntry> new_entries) {
  // These pointers would dangle once values_ is cleared.
  dirty_.clear();
  values_.clear();
  for (StoreEntry& e : new_entries) {
    values_.insert_or_assign(std::move(e.key), Slot{std::move(e.value), false});
  }
  // The new slots are clean and dirty_ is empty, so this flag alone makes the next hand_off write.
  replace_pending_ = true;
}

}  // namespace cb
