#pragma once
// The seal beside the database (citybus.db-seal): the database's commit count and the keys of its
// latest commit, written after each commit returns. SQLite reads a log that lost its tail as the
// older state it then was, without a word; the seal, being ahead of it, tells. It is written
// without a sync, so it is only ever behind what is durable, never ahead: a kill or power cut
// leaves it older, torn or missing, and all three are simply not evidence. Internal to the SQLite
// backend.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cb::sqlite {

struct SealRecord {
  std::int64_t store_id = 0;  ///< the database's seal id: a seal of another database is ignored
  std::int64_t commits = 0;   ///< the database's commit count after the latest commit
  std::uint64_t key_count = 0;     ///< keys the latest commit wrote
  std::vector<std::string> keys;   ///< the first of them, sorted (at most kSealKeys)
};

/// How many of a commit's keys a seal names; a report shows no more.
inline constexpr std::size_t kSealKeys = 10;

/// `<database>-seal`.
std::filesystem::path seal_path(const std::filesystem::path& database);

/// The record in `file`; nullopt when it is missing, torn or not a seal.
std::optional<SealRecord> read_seal_file(const std::filesystem::path& file);
/// The record in a seal file's bytes; nullopt when they are torn or not a seal.
std::optional<SealRecord> parse_seal(std::string_view bytes);

/// The seal file, open for the backend's life.
class SealFile {
 public:
  SealFile() = default;
  ~SealFile();
  SealFile(const SealFile&) = delete;
  SealFile& operator=(const SealFile&) = delete;

  /// Opens or creates `file`; false when it cannot (the store works on without a seal).
  bool open(const std::filesystem::path& file);
  /// Overwrites the record in place; a failure is ignored (a seal behind is never evidence).
  void write(const SealRecord& record);

 private:
  int fd_ = -1;
  std::string buffer_;
};

}  // namespace cb::sqlite
