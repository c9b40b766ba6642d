#pragma once
// The game's saved data: integers, floats and strings under case-sensitive text keys.
// Everything lives in memory; a set only changes memory and marks the key dirty. The engine hands
// dirty keys to the backend at most once a second (tick), at scene changes (flush) and at exit
// (sync). Used from the frame thread only.

#include "platform/store_backend.h"

#include <cstddef>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace cb {

class KeyValueStore {
 public:
  /// nullptr: memory only, nothing is saved. Otherwise everything is loaded from `backend` now.
  explicit KeyValueStore(std::unique_ptr<StoreBackend> backend = nullptr);
  /// Memory only, starting from `entries` (saved progress that cannot be written back).
  explicit KeyValueStore(std::vector<StoreEntry> entries);
  /// Hands off what is still dirty; the backend then finishes its queue before it closes.
  ~KeyValueStore();
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;

  // --- the game's operations; a key read as another type than it holds answers the missing value
  int GetInt(std::string_view key) const;
  void SetInt(std::string_view key, int value);
  float GetFloat(std::string_view key) const;
  void SetFloat(std::string_view key, float value);
  std::string GetString(std::string_view key) const;
  void SetString(std::string_view key, std::string_view value);
  bool HasKey(std::string_view key) const;

  // --- the engine's operations
  /// End of every frame: hands off dirty keys if at least a second of real time has passed since
  /// the last hand-off. Never waits.
  void tick(double real_now_seconds);
  /// Scene change: hands off dirty keys now. Never waits.
  void flush();
  /// Exit or going to the background: hands off and waits until durable. False when memory-only
  /// or when the backend could not write.
  bool sync();

  // --- export, import and tests
  /// Every key with its value, sorted by key.
  std::vector<StoreEntry> entries() const;
  /// Swaps the whole content; the next hand-off writes it in one transaction that also deletes
  /// every saved key not in `new_entries`. Later entries win over earlier ones with the same key.
  void replace_all(std::vector<StoreEntry> new_entries);
  std::size_t size() const { return values_.size(); }
  /// Keys changed since the last hand-off.
  std::size_t dirty_count() const { return dirty_.size(); }
  bool saving() const { return backend_ != nullptr; }
  /// Why progress is not being saved right now: the backend's latest write failed, or the store
  /// was opened without saving for `set_not_saving_reason`'s reason. Empty while saving works.
  std::string save_problem() const { return backend_ ? backend_->save_problem() : not_saving_reason_; }
  /// For a memory-only store: why it does not save, for the player to see.
  void set_not_saving_reason(std::string reason) { not_saving_reason_ = std::move(reason); }
  /// Keys changed but not yet written: dirty here or still pending in the backend.
  std::vector<std::string> unsaved_keys() const;

 private:
  struct StringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const noexcept {
      return std::hash<std::string_view>{}(s);
    }
  };
  struct Slot {
    StoredValue value;
    bool dirty = false;
  };
  using Map = std::unordered_map<std::string, Slot, StringHash, std::equal_to<>>;

  const StoredValue* find(std::string_view key) const;
  /// The slot for `key` holding type T (created or retyped as needed), marked dirty when changed.
  template <typename T, typename V>
  void set(std::string_view key, V&& value);
  void mark_dirty(Map::value_type& element);
  void hand_off();

  Map values_;
  /// Elements of values_ with dirty set; unordered_map never moves its elements.
  std::vector<Map::value_type*> dirty_;
  /// The latest hand-off's copies, kept so that the next one reuses their strings' buffers.
  std::vector<StoreEntry> batch_;
  bool replace_pending_ = false;
  double last_tick_ = -std::numeric_limits<double>::infinity();
  double last_hand_off_ = -std::numeric_limits<double>::infinity();
  std::unique_ptr<StoreBackend> backend_;
  std::string not_saving_reason_;
};

}  // namespace cb
