#pragma once
// Counts the bench binary's heap allocations (a replaced global operator new), so a benchmark can
// report how many a frame makes. A sanitizer build keeps its own allocator and counts nothing.

#include <cstdint>

namespace bench {

/// False in a sanitizer build, whose counts stay zero.
bool counts_allocations();
/// Allocations through operator new since the process started.
std::uint64_t allocations();

}  // namespace bench
