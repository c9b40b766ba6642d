#include "platform/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

namespace cb {

namespace fs = std::filesystem;

namespace {

bool write_all(int fd, std::string_view content) {
  while (!content.empty()) {
    const ssize_t n = ::write(fd, content.data(), content.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    content.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace

bool write_file_atomically(const fs::path& file, std::string_view content, Existing existing, std::string& error) {
  auto fail = [&](const std::string& why) {
    error = "cannot write " + file.string() + " (" + why + ")";
    return false;
  };
  std::error_code ec;
  if (fs::is_directory(file, ec)) return fail("it is a folder");
  if (existing == Existing::Refuse && fs::symlink_status(file, ec).type() != fs::file_type::not_found)
    return fail("it exists already");
  const fs::path dir = file.has_parent_path() ? file.parent_path() : fs::path(".");
  // A name of our own beside the target (same file system, so the rename is atomic); created with
  // O_EXCL and the usual mode, so the umask applies as for any file the player writes.
  static std::atomic<unsigned> counter{0};
  fs::path temp;
  int fd = -1;
  for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
    temp = dir / ("." + file.filename().string() + ".tmp-" + std::to_string(::getpid()) + "-" +
                  std::to_string(counter.fetch_add(1)));
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) return fail(std::strerror(errno));
  auto drop = [&](int err) {
    fs::remove(temp, ec);
    return fail(std::strerror(err));
  };
  if (!write_all(fd, content) || ::fsync(fd) != 0) {
    const int err = errno;
    ::close(fd);
    return drop(err);
  }
  if (::close(fd) != 0) return drop(errno);
  if (existing == Existing::Refuse) {
    // link() never replaces: it fails when the name was taken meanwhile.
    if (::link(temp.c_str(), file.c_str()) != 0) return drop(errno == EEXIST ? EEXIST : errno);
    fs::remove(temp, ec);
  } else if (::rename(temp.c_str(), file.c_str()) != 0) {
    return drop(errno);
  }
  // The new name is durable once the folder is synced.
  if (const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return true;
}

}  // namespace cb
