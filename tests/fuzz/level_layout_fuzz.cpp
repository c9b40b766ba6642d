// Any bytes as a levels file: the layouts or one LayoutError, never a crash.
#include "scenes/level_layout.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    cb::scenes::parse_level_layouts(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.json");
  } catch (const cb::scenes::LayoutError&) {
  }
  return 0;
}
