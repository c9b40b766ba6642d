#include "platform/atomic_file.h"

#include "platform/input_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <ctime>
#include <limits>

namespace cb {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kTempMark = ".tmp-";
// A write takes well under a second; a temporary this old has no writer waiting on it.
constexpr std::time_t kStaleAfterSeconds = 60 * 60;

// On a stream an interrupted write stops the export (Ctrl-C on a FIFO nobody reads); a regular
// file's write goes on.
bool write_all(int fd, std::string_view content, bool retry_interrupted) {
  while (!content.empty()) {
    const ssize_t n = ::write(fd, content.data(), content.size());
    if (n < 0 && errno == EINTR && retry_interrupted) continue;
    if (n <= 0) return false;
    content.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

enum class Kind { New, Regular, Stream, Refused };

struct Target {
  Kind kind;
  fs::path path;    ///< where a regular file's new content goes: a link's target
  std::string why;  ///< for Refused
};

Target refused(const fs::path& file, std::string why) { return {Kind::Refused, file, std::move(why)}; }

Target resolve(const fs::path& file) {
  struct stat st {};
  if (::lstat(file.c_str(), &st) != 0) {
    if (errno == ENOENT) return {Kind::New, file, {}};
    return refused(file, std::strerror(errno));
  }
  fs::path path = file;
  if (S_ISLNK(st.st_mode)) {
    if (::stat(file.c_str(), &st) != 0) {
      if (errno != ENOENT) return refused(file, std::strerror(errno));
      std::error_code ec;
      return refused(file, "it is a link to " + printable_path(fs::read_symlink(file, ec)) + ", which does not exist");
    }
    if (S_ISREG(st.st_mode)) {
      std::error_code ec;
      path = fs::canonical(file, ec);
      if (ec) return refused(file, ec.message());
    }
  }
  if (S_ISREG(st.st_mode)) return {Kind::Regular, path, {}};
  if (S_ISFIFO(st.st_mode) || S_ISCHR(st.st_mode)) return {Kind::Stream, file, {}};
  if (S_ISDIR(st.st_mode)) return refused(file, "it is a folder");
  if (S_ISSOCK(st.st_mode)) return refused(file, "it is a socket");
  if (S_ISBLK(st.st_mode)) return refused(file, "it is a block device");
  return refused(file, "it is not a file");
}

// A FIFO or a device takes the text as it is: no temporary, no rename, no sync.
bool write_stream(const fs::path& file, std::string_view content, std::string& why) {
  const int fd = ::open(file.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    why = std::strerror(errno);
    return false;
  }
  struct stat st {};
  // Without O_TRUNC a regular file put in its place meanwhile would be written over in part.
  if (::fstat(fd, &st) != 0 || !(S_ISFIFO(st.st_mode) || S_ISCHR(st.st_mode))) {
    ::close(fd);
    why = "it changed while being opened";
    return false;
  }
  const bool wrote = write_all(fd, content, false);
  const int err = errno;
  if (::close(fd) != 0 && wrote) {
    why = std::strerror(errno);
    return false;
  }
  if (!wrote) why = std::strerror(err);
  return wrote;
}

bool parse_number(std::string_view digits, long& out) {
  if (digits.empty()) return false;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), out);
  return ec == std::errc() && end == digits.data() + digits.size();
}

// The writer's process number when `name` is ".NAME.tmp-PID-N".
bool temporary_of(std::string_view name, pid_t& pid) {
  const std::size_t dash = name.rfind('-');
  if (name.empty() || name[0] != '.' || dash == std::string_view::npos) return false;
  const std::size_t mark = name.rfind(kTempMark, dash);
  if (mark == std::string_view::npos || mark < 2 || mark + kTempMark.size() > dash) return false;
  long writer = 0, serial = 0;
  if (!parse_number(name.substr(dash + 1), serial) ||
      !parse_number(name.substr(mark + kTempMark.size(), dash - mark - kTempMark.size()), writer))
    return false;
  if (writer <= 0 || writer > std::numeric_limits<pid_t>::max()) return false;
  pid = static_cast<pid_t>(writer);
  return true;
}

bool process_alive(pid_t pid) { return pid == ::getpid() || ::kill(pid, 0) == 0 || errno == EPERM; }

}  // namespace

std::string unwritable_target(const fs::path& file) {
  const Target target = resolve(file);
  return target.kind == Kind::Refused ? target.why : std::string();
}

std::size_t remove_stale_temporaries(const fs::path& dir) {
  std::error_code ec;
  std::size_t removed = 0;
  const std::time_t now = std::time(nullptr);
  for (fs::directory_iterator it(dir.empty() ? fs::path(".") : dir, ec), end; !ec && it != end; it.increment(ec)) {
    pid_t writer = 0;
    if (!temporary_of(it->path().filename().native(), writer)) continue;
    struct stat st {};
    if (::lstat(it->path().c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    if (process_alive(writer) && now - st.st_mtime <= kStaleAfterSeconds) continue;
    std::error_code gone;
    removed += fs::remove(it->path(), gone) ? 1 : 0;
  }
  return removed;
}

bool write_file_atomically(const fs::path& file, std::string_view content, Existing existing, std::string& error) {
  auto fail = [&](const std::string& why) {
    error = "cannot write " + printable_path(file) + " (" + why + ")";
    return false;
  };
  const Target target = resolve(file);
  if (target.kind == Kind::Refused) return fail(target.why);
  if (existing == Existing::Refuse && target.kind != Kind::New) return fail("it exists already");
  if (target.kind == Kind::Stream) {
    std::string why;
    return write_stream(file, content, why) || fail(why);
  }
  const fs::path& final_name = target.path;
  const fs::path dir = final_name.has_parent_path() ? final_name.parent_path() : fs::path(".");
  remove_stale_temporaries(dir);
  // A name of our own beside the target (same file system, so the rename is atomic); created with
  // O_EXCL and the usual mode, so the umask applies as for any file the player writes.
  static std::atomic<unsigned> counter{0};
  fs::path temp;
  int fd = -1;
  for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
    temp = dir / ("." + final_name.filename().string() + std::string(kTempMark) + std::to_string(::getpid()) + "-" +
                  std::to_string(counter.fetch_add(1)));
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) return fail(std::strerror(errno));
  std::error_code ec;
  auto drop = [&](int err) {
    fs::remove(temp, ec);
    return fail(std::strerror(err));
  };
  if (!write_all(fd, content, true) || ::fsync(fd) != 0) {
    const int err = errno;
    ::close(fd);
    return drop(err);
  }
  if (::close(fd) != 0) return drop(errno);
  if (existing == Existing::Refuse) {
    // link() never replaces: it fails when the name was taken meanwhile.
    if (::link(temp.c_str(), final_name.c_str()) != 0) return drop(errno == EEXIST ? EEXIST : errno);
    fs::remove(temp, ec);
  } else if (::rename(temp.c_str(), final_name.c_str()) != 0) {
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
