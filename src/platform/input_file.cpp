/*
 * Loads a whole file into memory under a byte cap, and turns arbitrary bytes into one printable
 * line. The two halves meet in the error messages: each failure names the file through
 * printable_path, so control bytes in a file name cannot split the message.
 */
#include "platform/input_file.h"

#include "platform/utf8.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace cb {

namespace {

std::string megabytes(std::size_t bytes) { return std::to_string(bytes >> 20) + " MB"; }

// U+0080..U+009F: control characters too (a terminal may take U+009B for the start of an escape
// sequence), though valid UTF-8.
bool c1_control(std::string_view s, std::size_t i, std::size_t n) {
  // n is tested first, so s[i + 1] is read only within a two-byte sequence. U+009B is c2 9b and
  // matches; c2 a0 is the first pair let through.
  return n == 2 && static_cast<unsigned char>(s[i]) == 0xc2 && static_cast<unsigned char>(s[i + 1]) <= 0x9f;
}

}  // namespace

bool read_input_file(const std::filesystem::path& file, std::string& text, std::string& error, std::size_t cap) {
  text.clear();
  std::error_code ec;
  // Opening a folder read-only can succeed, so it is ruled out first. With the error_code overload
  // a missing file does not throw but goes on to open, whose errno explains the failure.
  if (std::filesystem::is_directory(file, ec)) {
    error = printable_path(file) + ": is a folder, not a file";
    return false;
  }
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error = printable_path(file) + ": cannot be read (" + std::strerror(errno) + ")";
    return false;
  }
  // Read in chunks up to one byte past the cap: a pipe or /dev/zero has no size to ask for.
  char chunk[64 * 1024];
  for (;;) {
    const ssize_t got = ::read(fd, chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      // Built before close, which may overwrite errno.
      error = printable_path(file) + ": cannot be read (" + std::strerror(errno) + ")";
      ::close(fd);
      text.clear();
      return false;
    }
    if (got == 0) break;
    // Checked before appending, so text never outgrows cap; a file of exactly cap bytes is
    // accepted.
    if (text.size() + static_cast<std::size_t>(got) > cap) {
      ::close(fd);
      text.clear();
      error = printable_path(file) + ": larger than " + megabytes(cap) + "; refused";
      return false;
    }
    text.append(chunk, static_cast<std::size_t>(got));
  }
  ::close(fd);
  return true;
}

std::string printable(std::string_view text, std::size_t limit) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  const std::string_view shown = text.substr(0, limit);
  for (std::size_t i = 0; i < shown.size();) {
    const auto b = static_cast<unsigned char>(shown[i]);
    if (b == '\n') {
      out += "\\n";
    } else if (b == '\t') {
      out += "\\t";
    } else if (b == '\\') {
      out += "\\\\";
    } else if (b >= 0x20 && b < 0x7f) {
      out += static_cast<char>(b);
    } else if (const std::size_t n = b >= 0x80 ? utf8_sequence_length(shown, i) : 0; n > 0 && !c1_control(shown, i, n)) {
      out.append(shown.substr(i, n));
      i += n;
      continue;
    } else {
      out += "\\x";
      out += kHex[b >> 4];
      out += kHex[b & 0xf];
    }
    ++i;
  }
  // The limit counts source bytes: 200 control bytes print as up to 800 characters, plus the dots.
  if (text.size() > limit) out += "...";
  return out;
}

std::string printable_path(const std::filesystem::path& file) { return printable(file.native(), kLongestShownPath); }

}  // namespace cb
