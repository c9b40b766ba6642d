// Any bytes as a key-bindings file: bindings or one error, never a crash.
#include "app/window/key_bindings.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto known = [](const std::string& key) { return key.size() == 1 || key == "Space" || key == "Escape"; };
  cb::app::KeyBindings parsed;
  std::string error;
  cb::app::parse_bindings(std::string_view(reinterpret_cast<const char*>(data), size), known, parsed, error);
  return 0;
}
