#include "platform/sqlite_seal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace cb::sqlite {

namespace fs = std::filesystem;

namespace {

// The layout: magic, body length and body checksum (32 bits each, little-endian), then the body:
// store id, commits and key count (64 bits each), the number of keys named, and each key as its
// length and bytes. A longer record left behind by an earlier write is cut off by the length.
constexpr char kMagic[8] = {'c', 'b', 's', 'e', 'a', 'l', '1', '\n'};
constexpr std::size_t kHeader = sizeof kMagic + 8;
constexpr std::size_t kMaxKeyBytes = 256;    // a longer key is named by its start
constexpr std::size_t kMaxFileBytes = 4096;  // above any record written
static_assert(kHeader + 28 + kSealKeys * (4 + kMaxKeyBytes) <= kMaxFileBytes, "a record is read whole");

std::uint32_t fnv1a(const char* data, std::size_t n) {
  std::uint32_t h = 2166136261u;
  for (std::size_t i = 0; i < n; ++i) h = (h ^ static_cast<unsigned char>(data[i])) * 16777619u;
  return h;
}

void put(std::string& out, std::uint64_t v, int bytes) {
  for (int i = 0; i < bytes; ++i, v >>= 8) out += static_cast<char>(v & 0xff);
}

struct Reader {
  const char* p;
  std::size_t left;
  bool ok = true;
  std::uint64_t get(int bytes) {
    if (left < static_cast<std::size_t>(bytes)) {
      ok = false;
      return 0;
    }
    std::uint64_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(p[i]);
    p += bytes;
    left -= static_cast<std::size_t>(bytes);
    return v;
  }
};

}  // namespace

fs::path seal_path(const fs::path& database) { return database.string() + "-seal"; }

std::optional<SealRecord> read_seal_file(const fs::path& file) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) return std::nullopt;
  char bytes[kMaxFileBytes];
  const ssize_t n = ::pread(fd, bytes, sizeof bytes, 0);
  ::close(fd);
  if (n <= 0) return std::nullopt;
  return parse_seal(std::string_view(bytes, static_cast<std::size_t>(n)));
}

std::optional<SealRecord> parse_seal(std::string_view bytes) {
  if (bytes.size() < kHeader || bytes.substr(0, sizeof kMagic) != std::string_view(kMagic, sizeof kMagic)) {
    return std::nullopt;
  }
  Reader header{bytes.data() + sizeof kMagic, 8};
  const std::uint64_t length = header.get(4);
  const auto sum = static_cast<std::uint32_t>(header.get(4));
  if (length > bytes.size() - kHeader || fnv1a(bytes.data() + kHeader, length) != sum) return std::nullopt;

  Reader body{bytes.data() + kHeader, length};
  SealRecord record;
  record.store_id = static_cast<std::int64_t>(body.get(8));
  record.commits = static_cast<std::int64_t>(body.get(8));
  record.key_count = body.get(8);
  const std::uint64_t named = body.get(4);
  if (!body.ok || named > kSealKeys) return std::nullopt;
  for (std::uint64_t i = 0; i < named; ++i) {
    const std::uint64_t size = body.get(4);
    if (!body.ok || size > body.left) return std::nullopt;
    record.keys.emplace_back(body.p, size);
    body.p += size;
    body.left -= size;
  }
  return record;
}

SealFile::~SealFile() {
  if (fd_ >= 0) ::close(fd_);
}

bool SealFile::open(const fs::path& file) {
  fd_ = ::open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
  struct stat st{};
  if (fd_ >= 0 && (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode))) {
    ::close(fd_);  // not a file we would write a record into
    fd_ = -1;
  }
  return fd_ >= 0;
}

void SealFile::write(const SealRecord& record) {
  if (fd_ < 0) return;
  std::string& out = buffer_;  // kept: no allocation per commit once it has grown
  out.assign(kHeader, '\0');
  std::memcpy(out.data(), kMagic, sizeof kMagic);
  put(out, static_cast<std::uint64_t>(record.store_id), 8);
  put(out, static_cast<std::uint64_t>(record.commits), 8);
  put(out, record.key_count, 8);
  const std::size_t named = std::min(record.keys.size(), kSealKeys);
  put(out, named, 4);
  for (std::size_t i = 0; i < named; ++i) {
    const std::size_t size = std::min(record.keys[i].size(), kMaxKeyBytes);
    put(out, size, 4);
    out.append(record.keys[i], 0, size);
  }
  std::string header;
  put(header, out.size() - kHeader, 4);
  put(header, fnv1a(out.data() + kHeader, out.size() - kHeader), 4);
  std::memcpy(out.data() + sizeof kMagic, header.data(), header.size());
  (void)!::pwrite(fd_, out.data(), out.size(), 0);
}

}  // namespace cb::sqlite
