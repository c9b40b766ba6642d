#pragma once
// Writing a whole file so that a reader only ever sees the old content or the complete new one: the
// text goes to a temporary file beside the target, is flushed to disk, and then takes the target's
// name. A failure at any point leaves the target as it was.
//
// Only a regular file (or a new name) is replaced that way. A link to a regular file has its target
// replaced, so the link stays a link; a FIFO or a character device (a terminal, /dev/null) is
// written to as it is, never renamed over. A folder, a socket, a block device and a link to
// nothing are refused: following a dangling link would create a file wherever it points.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace cb {

enum class Existing { Replace, Refuse };

/// Why `file` can never take a write (it is a folder, a socket, a block device, a dangling link),
/// as the error of write_file_atomically says it; empty when it can.
std::string unwritable_target(const std::filesystem::path& file);

/// Writes `content` to `file`. With Existing::Refuse an existing `file` is left alone and the call
/// fails. False with one line in `error` (naming the file and the reason). Stale temporaries in the
/// folder the temporary goes to are removed first (see remove_stale_temporaries).
bool write_file_atomically(const std::filesystem::path& file, std::string_view content, Existing existing,
                           std::string& error);

/// Removes from `dir` the temporaries that writers killed mid-write left behind: regular files
/// named as write_file_atomically names them (".NAME.tmp-PID-N") whose process is gone, or whose
/// last write is over an hour old (a write takes well under a second; after a reboot or across
/// containers a live process can carry a dead writer's number). Nothing else is touched. Returns
/// how many were removed.
std::size_t remove_stale_temporaries(const std::filesystem::path& dir);

}  // namespace cb
