// Any bytes as a save file to import: a verdict, never a crash.
#include "state/save_transfer.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const cb::SaveFileCheck check = cb::check_save_file(text);
  // What passes the check exports and checks again the same.
  if (check.ok() && !cb::check_save_file(cb::save_file_text(check.entries)).ok()) __builtin_trap();
  return 0;
}
