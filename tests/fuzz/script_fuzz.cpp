// Any bytes as a play script: the script or one error line, never a crash.
#include "app/script.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  if (!cb::app::parse_script(std::string_view(reinterpret_cast<const char*>(data), size), error) &&
      error.find('\n') != std::string::npos)
    __builtin_trap();  // an error is one line
  return 0;
}
