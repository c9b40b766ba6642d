#pragma once
// A backend that keeps the "disk" in memory, for tests: several stores in a row can share one
// Storage to play a restart of the game. Writes apply at once, so there is nothing to wait for.

#include "platform/store_backend.h"

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace cb {

class MemoryBackend final : public StoreBackend {
 public:
  struct Storage {
    std::map<std::string, StoredValue, std::less<>> saved;
    std::size_t writes = 0;    ///< batches written
    std::size_t replaces = 0;  ///< whole-content replacements
    std::vector<StoreEntry> last_batch;
  };

  explicit MemoryBackend(std::shared_ptr<Storage> storage = std::make_shared<Storage>());

  std::vector<StoreEntry> load_all() override;
  void write(std::span<const StoreEntry> batch) override;
  void replace_all(std::span<const StoreEntry> entries) override;
  bool wait_durable() override { return true; }

 private:
  std::shared_ptr<Storage> storage_;
};

}  // namespace cb
