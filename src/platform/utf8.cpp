#include "platform/utf8.h"

namespace cb {

std::size_t utf8_sequence_length(std::string_view s, std::size_t i) {
  if (i >= s.size()) return 0;
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char b = byte(i);
  if (b < 0x80) return 1;
  std::size_t n = 0;
  unsigned char lo = 0x80, hi = 0xbf;  // allowed range of the second byte
  if (b >= 0xc2 && b <= 0xdf) {
    n = 2;
  } else if (b >= 0xe0 && b <= 0xef) {
    n = 3;
    if (b == 0xe0) lo = 0xa0;  // no overlong forms
    if (b == 0xed) hi = 0x9f;  // no surrogates
  } else if (b >= 0xf0 && b <= 0xf4) {
    n = 4;
    if (b == 0xf0) lo = 0x90;
    if (b == 0xf4) hi = 0x8f;
  } else {
    return 0;
  }
  if (i + n > s.size()) return 0;
  if (byte(i + 1) < lo || byte(i + 1) > hi) return 0;
  for (std::size_t k = 2; k < n; ++k)
    if (byte(i + k) < 0x80 || byte(i + k) > 0xbf) return 0;
  return n;
}

std::size_t utf8_next(std::string_view s, std::size_t i) {
  if (i >= s.size()) return s.size();
  const std::size_t n = utf8_sequence_length(s, i);
  return i + (n == 0 ? 1 : n);
}

std::size_t utf8_prev(std::string_view s, std::size_t i) {
  if (i == 0 || s.empty()) return 0;
  if (i > s.size()) i = s.size();
  // A sequence is at most four bytes: the character before `i` starts at one of the four bytes
  // before it and ends exactly at `i`; otherwise the byte before `i` is broken and stands alone.
  for (std::size_t back = 2; back <= 4 && back <= i; ++back)
    if (utf8_sequence_length(s, i - back) == back) return i - back;
  return i - 1;
}

std::size_t utf8_count(std::string_view s) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < s.size(); i = utf8_next(s, i)) ++count;
  return count;
}

std::uint32_t utf8_decode_at(std::string_view s, std::size_t& i) {
  const std::size_t n = utf8_sequence_length(s, i);
  if (n == 0) {
    ++i;
    return 0xfffd;
  }
  const auto b = static_cast<unsigned char>(s[i]);
  std::uint32_t cp = n == 1 ? b : b & (0x7fu >> n);
  for (std::size_t k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3fu);
  i += n;
  return cp;
}

std::string utf8_one_line(std::string_view s) {
  std::string out;
  for (std::size_t i = 0; i < s.size();) {
    const std::size_t start = i;
    const std::uint32_t cp = utf8_decode_at(s, i);
    if (cp == '\n' || cp == '\r' || cp == '\t') {
      out.push_back(' ');
    } else if (cp == 0xfffd && i - start == 1) {
      continue;  // a broken byte
    } else if (cp >= 0x20 && cp != 0x7f && !(cp >= 0x80 && cp < 0xa0)) {
      out.append(s.substr(start, i - start));
    }
  }
  return out;
}

}  // namespace cb
