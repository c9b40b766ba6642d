#pragma once
// Whole numbers appended to a line as std::to_string writes them, without a temporary string, so
// a HUD line rebuilt every frame reuses its storage.

#include <charconv>
#include <string>

namespace cb::scenes {

inline void append_number(std::string& out, long n) {
  char digits[24];
  out.append(digits, std::to_chars(digits, digits + sizeof digits, n).ptr);
}

}  // namespace cb::scenes
