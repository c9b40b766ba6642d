#pragma once
// Walking UTF-8 text by character: names typed by players and read back from the store may hold
// any bytes, so every step here checks the sequence (no overlong forms, no surrogates, nothing
// past U+10FFFF) and a broken byte counts as one character of its own.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace cb {

/// Length of the valid UTF-8 sequence starting at `s[i]`, or 0 when there is none.
std::size_t utf8_sequence_length(std::string_view s, std::size_t i);

/// The byte offset of the character after the one at `i` (a broken byte is one character).
std::size_t utf8_next(std::string_view s, std::size_t i);
/// The byte offset of the character before `i`; 0 at the start.
std::size_t utf8_prev(std::string_view s, std::size_t i);
/// How many characters `s` holds.
std::size_t utf8_count(std::string_view s);

/// The code point at `i`, or U+FFFD for a broken byte; `i` moves past it.
std::uint32_t utf8_decode_at(std::string_view s, std::size_t& i);

/// `s` with what a one-line name cannot hold taken out: broken bytes and control characters
/// dropped, line breaks and tabs turned into spaces.
std::string utf8_one_line(std::string_view s);

}  // namespace cb
