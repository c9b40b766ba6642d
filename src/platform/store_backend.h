#pragma once
// What the saved-data store hands to persistent storage, and the interface storage offers.
// A backend writes on its own thread: write() and replace_all() only queue work and return. All
// of a backend's calls come from one thread, the store's.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace cb {

/// The alternatives of StoredValue, in the same order.
enum class ValueType : std::uint8_t { Integer = 0, Float = 1, String = 2 };

/// One saved value; the alternative is the key's type.
using StoredValue = std::variant<int, float, std::string>;

struct StoreEntry {
  std::string key;
  StoredValue value;
  friend bool operator==(const StoreEntry&, const StoreEntry&) = default;
};

inline ValueType type_of(const StoredValue& v) { return static_cast<ValueType>(v.index()); }

/// "integer", "float" or "string": the names used on disk and in exported files.
std::string_view type_name(ValueType type);
/// Inverse of type_name; false for any other text.
bool parse_type_name(std::string_view text, ValueType& type);
/// The value a key of this type reads while it is missing: 0, 0.0f or "".
StoredValue missing_value(ValueType type);

class StoreBackend {
 public:
  virtual ~StoreBackend() = default;
  /// Everything saved; called once, when the store opens.
  virtual std::vector<StoreEntry> load_all() = 0;
  /// Queues a copy of one batch (one entry per key) to be written in one transaction. Does not
  /// wait.
  virtual void write(std::span<const StoreEntry> batch) = 0;
  /// Queues one transaction that makes the saved content exactly `entries`. Does not wait.
  virtual void replace_all(std::span<const StoreEntry> entries) = 0;
  /// Waits until everything queued so far is durable; false if some of it could not be written.
  virtual bool wait_durable() = 0;
  /// Why the latest write failed (one line, such as "database or disk is full"); empty while
  /// everything handed over has been written. Does not wait.
  virtual std::string save_problem() const { return {}; }
  /// Keys handed over but not yet written, sorted; empty when all is written. Does not wait.
  virtual std::vector<std::string> unsaved_keys() const { return {}; }
};

/// Which saved rows the game uses on load: the same rules an import checks, so whatever loads
/// also exports and imports again. Answers why the game does not use a row, as the rest of a
/// sentence after the key ("is not one this citybus uses"); empty for a row it uses. A row it does
/// not use stays in the file as it is. An empty RowCheck uses every row that reads.
using RowCheck = std::function<std::string(const StoreEntry&)>;

}  // namespace cb
