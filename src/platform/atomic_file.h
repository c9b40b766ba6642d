#pragma once
// Writing a whole file so that a reader only ever sees the old content or the complete new one: the
// text goes to a temporary file beside the target, is flushed to disk, and then takes the target's
// name. A failure at any point leaves the target as it was.

#include <filesystem>
#include <string>
#include <string_view>

namespace cb {

enum class Existing { Replace, Refuse };

/// Writes `content` to `file`. With Existing::Refuse an existing `file` is left alone and the call
/// fails. False with one line in `error` (naming the file and the reason).
bool write_file_atomically(const std::filesystem::path& file, std::string_view content, Existing existing,
                           std::string& error);

}  // namespace cb
