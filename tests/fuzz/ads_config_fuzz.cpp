// Any bytes as the ads file: settings (defaults where broken), never a crash.
#include "platform/log.h"
#include "scenes/ads_config.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  cb::LogCapture quiet;
  cb::scenes::parse_ads_config(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.json");
  return 0;
}
