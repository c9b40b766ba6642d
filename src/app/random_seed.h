#pragma once
// The seed of the game's random picks (the level's weather, the menu's music). The engine starts
// on a fixed seed, so tests that build one repeat; the game seeds it once per launch from the
// system's entropy, or from --seed N or a script's `seed N` so a bug report can repeat a run.

#include <cstdint>
#include <optional>

namespace cb::app {

/// Four bytes from the system's entropy source (getrandom), read afresh on each call.
std::uint32_t entropy_seed();

/// The launch's seed: `command_line` (--seed N), else `script` (its `seed N` before the start),
/// else entropy_seed().
std::uint32_t launch_seed(std::optional<std::uint32_t> command_line, std::optional<std::uint32_t> script);

}  // namespace cb::app
