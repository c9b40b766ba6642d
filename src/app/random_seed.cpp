#include "app/random_seed.h"

#include <chrono>
#include <random>
#include <unistd.h>

namespace cb::app {

std::uint32_t entropy_seed() {
  // "getentropy" is the C library's getrandom; the default device is the fallback elsewhere.
  for (const char* token : {"getentropy", "default"}) {
    try {
      std::random_device source(token);
      return source();
    } catch (const std::exception&) {
    }
  }
  // No entropy source at all: the time and the process id still differ from launch to launch.
  const auto ticks = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  return static_cast<std::uint32_t>(ticks ^ (ticks >> 32) ^ static_cast<std::uint64_t>(::getpid()));
}

std::uint32_t launch_seed(std::optional<std::uint32_t> command_line, std::optional<std::uint32_t> script) {
  if (command_line) return *command_line;
  if (script) return *script;
  return entropy_seed();
}

}  // namespace cb::app
