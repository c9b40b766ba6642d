#pragma once
// Texts that would play on a terminal if a message echoed them raw, and the check that a message
// shows them escaped instead.

#include <string>
#include <string_view>

namespace cb::test {

/// An escape sequence (clear the screen), a line break, DEL and a C1 control (U+009B, CSI).
struct HostileText {
  const char* name;
  std::string text;
  std::string shown;  ///< how printable() writes it
};

inline const HostileText kHostileTexts[] = {
    {"escape", "a\x1b[2Jb", "a\\x1b[2Jb"},
    {"newline", "a\nb", "a\\nb"},
    {"delete", "a\x7f" "b", "a\\x7fb"},
    {"c1_control", "a\xc2\x9b" "2Jb", "a\\xc2\\x9b2Jb"},
};

/// No control character (C0, DEL or a C1 control in UTF-8) anywhere in `s`.
inline bool safe_to_print(std::string_view s) {
  for (std::size_t i = 0; i < s.size(); ++i) {
    const auto b = static_cast<unsigned char>(s[i]);
    if (b < 0x20 || b == 0x7f) return false;
    if (b == 0xc2 && i + 1 < s.size() && static_cast<unsigned char>(s[i + 1]) <= 0x9f &&
        static_cast<unsigned char>(s[i + 1]) >= 0x80)
      return false;
  }
  return true;
}

}  // namespace cb::test
