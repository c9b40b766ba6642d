// Any bytes as the seal file beside a save: a record or nothing, never a crash.
#include "platform/sqlite_seal.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  cb::sqlite::parse_seal(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
