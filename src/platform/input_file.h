#pragma once
// Reading a file a player or author can edit (saves to import, level layouts, ads and links files,
// key bindings, scripts): never more than a sane size, so /dev/zero or a huge file is refused with
// one line instead of eating memory. And a way to show any bytes from such a file in one line.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace cb {

/// No file the game reads as input is anywhere near this big.
inline constexpr std::size_t kMaxInputFileBytes = std::size_t{16} << 20;

/// Reads all of `file` into `text`. False with one line in `error` (naming the file) when it is a
/// folder, cannot be read, or holds more than `cap` bytes.
bool read_input_file(const std::filesystem::path& file, std::string& text, std::string& error,
                     std::size_t cap = kMaxInputFileBytes);

/// `text` safe to print on one line: control characters (C0, DEL and the C1 range U+0080..U+009F),
/// backslashes and bytes that are not valid UTF-8 are written as \n, \t, \\ or \xNN for each
/// byte; at most `limit` bytes of the text are shown.
std::string printable(std::string_view text, std::size_t limit = 200);

/// A file name as messages show it: printable, and long enough for any path the system takes.
inline constexpr std::size_t kLongestShownPath = 4096;
std::string printable_path(const std::filesystem::path& file);

}  // namespace cb
