// Any bytes as the links file: only acceptable web links come out, never a crash.
#include "platform/log.h"
#include "platform/url_opener.h"
#include "scenes/menu_links.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  cb::LogCapture quiet;
  const auto links = cb::scenes::parse_menu_links(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.json");
  for (const std::string& link : {links.rateus, links.more, links.policy})
    if (!link.empty() && !cb::UrlOpener::acceptable(link)) __builtin_trap();
  return 0;
}
