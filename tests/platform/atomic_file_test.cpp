/*
 * Calls write_file_atomically on real names in a fresh temporary directory. The first test runs a
 * table of target kinds: a row sets up its target, the write is tried, and then the result, the
 * message, the kind of the name and the text left for a reader are checked. The second test plants
 * leftovers whose names carry the number of a dead or a running process, makes one successful
 * write and looks at which of them are gone. Rows of one table share the directory, so their file
 * names must not clash.
 */
#include "platform/atomic_file.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>

namespace cb {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kText = "{\"entries\": []}\n";

// A file that cannot be opened gives an empty string, not an error, so a missing result shows up
// as a mismatch with kText.
std::string read_text(const fs::path& file) {
  std::ifstream in(file);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Looks into subfolders too, because the file behind a link can lie in one ("real" below) and a
// temporary could be left beside it instead of beside the link.
std::size_t temporaries_in(const fs::path& dir) {
  std::size_t n = 0;
  for (const auto& e : fs::recursive_directory_iterator(dir))
    n += e.path().filename().string().find(".tmp-") != std::string::npos;
  return n;
}

// A process number nobody has: a child that has ended and been reaped.
pid_t dead_pid() {
  const pid_t child = ::fork();
  // _exit skips the exit handlers and the flushing of stdio buffers, which the child has inherited
  // as copies from the test program.
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  return child;
}

TEST(AtomicFile, OnlyARegularFileOrANewNameIsReplacedAndEverythingElseKeepsItsKind) {
  test::TempDir tmp;
  int reader = -1;  // the FIFO's reading end, opened first so that the write neither blocks nor fails
  struct Case {
    const char* name;
    // Runs when the row's turn comes, not when the table is built, so a row's files do not exist
    // while earlier rows are tested.
    std::function<fs::path()> make;   // the target, set up
    Existing existing;
    const char* error_has;            // empty when the write succeeds
    fs::file_type kind_after;         // of the target name itself
    std::function<std::string()> read_back;  // what the write left for a reader
  };
  const Case cases[] = {
      {"a regular file", [&] { std::ofstream(tmp / "old.json") << "an older backup"; return tmp / "old.json"; },
       Existing::Replace, "", fs::file_type::regular, [&] { return read_text(tmp / "old.json"); }},
      {"a new name", [&] { return tmp / "new.json"; }, Existing::Refuse, "", fs::file_type::regular,
       [&] { return read_text(tmp / "new.json"); }},
      {"a link to a regular file writes the file and keeps the link",
       [&] {
         fs::create_directory(tmp / "real");
         std::ofstream(tmp / "real" / "save.json") << "old";
         // The link text is relative and resolves from the link's own folder, to real/save.json.
         // Renaming a temporary over link.json itself would turn the link into a regular file,
         // which the kind check would catch.
         fs::create_symlink("real/save.json", tmp / "link.json");
         return tmp / "link.json";
       },
       Existing::Replace, "", fs::file_type::symlink, [&] { return read_text(tmp / "real" / "save.json"); }},
      {"a link to a regular file is an existing name",
       [&] {
         std::ofstream(tmp / "kept.json") << "kept";
         fs::create_symlink("kept.json", tmp / "kept-link.json");
         return tmp / "kept-link.json";
       },
       Existing::Refuse, "(it exists already)", fs::file_type::symlink, [&] { return read_text(tmp / "kept.json"); }},
      {"a dangling link creates nothing where it points",
       [&] {
         fs::create_symlink("nowhere.json", tmp / "dangling.json");
         return tmp / "dangling.json";
       },
       Existing::Replace, "(it is a link to nowhere.json, which does not exist)", fs::file_type::symlink,
       [&] { return std::string(fs::exists(tmp / "nowhere.json") ? "created" : ""); }},
      {"a FIFO is written to",
       [&] {
         EXPECT_EQ(::mkfifo((tmp / "pipe").c_str(), 0600), 0) << std::strerror(errno);
         // With O_NONBLOCK this open returns at once although no writer exists yet. The descriptor
         // must stay open until read_back, because the pipe holds the written bytes only while
         // some end of it is open.
         reader = ::open((tmp / "pipe").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
         EXPECT_GE(reader, 0) << std::strerror(errno);
         return tmp / "pipe";
       },
       Existing::Replace, "", fs::file_type::fifo,
       [&] {
         char buffer[256];
         // Zero bytes or an error both become an empty string, which fails the comparison with
         // kText.
         const ssize_t n = ::read(reader, buffer, sizeof buffer);
         ::close(reader);
         return n > 0 ? std::string(buffer, static_cast<std::size_t>(n)) : std::string();
       }},
      {"a folder", [&] { fs::create_directory(tmp / "folder"); return tmp / "folder"; }, Existing::Replace,
       "(it is a folder)", fs::file_type::directory, [] { return std::string(); }},
      {"a socket",
       [&] {
         const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
         sockaddr_un address{};
         address.sun_family = AF_UNIX;
         std::strncpy(address.sun_path, (tmp / "socket").c_str(), sizeof address.sun_path - 1);
         // bind is what creates the name in the folder. The name outlives the descriptor, so
         // closing it straight away still leaves a socket there for the write to meet.
         EXPECT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0) << std::strerror(errno);
         ::close(fd);
         return tmp / "socket";
       },
       Existing::Replace, "(it is a socket)", fs::file_type::socket, [] { return std::string(); }},
      // Last: run as root, a fault here would turn the machine's /dev/null into a file.
      {"/dev/null is written to", [] { return fs::path("/dev/null"); }, Existing::Replace, "",
       fs::file_type::character, [] { return std::string(kText); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // HasFailure covers the whole test so far, so a failure in any earlier row keeps this one from
    // running. The check stands before make and the write, so the device is not touched at all.
    if (c.kind_after == fs::file_type::character && HasFailure()) {
      ADD_FAILURE() << "/dev/null left untried after a failure above";
      continue;
    }
    const fs::path target = c.make();
    std::string error;
    const bool written = write_file_atomically(target, kText, c.existing, error);
    if (*c.error_has == '\0') {
      EXPECT_TRUE(written) << error;
      EXPECT_EQ(c.read_back(), kText);
    } else {
      EXPECT_FALSE(written);
      // The full message is compared, so error_has must be its exact ending. The folder row
      // expects "cannot write <target> (it is a folder)".
      EXPECT_EQ(error, "cannot write " + target.string() + " " + c.error_has);
      EXPECT_NE(c.read_back(), kText);
    }
    // symlink_status does not follow links. A plain status would report a regular file for
    // link.json and hide whether the link itself survived.
    EXPECT_EQ(fs::symlink_status(target).type(), c.kind_after);
    EXPECT_EQ(temporaries_in(tmp.path()), 0u);
  }
}

TEST(AtomicFile, TheNextWriteRemovesTheTemporariesOfKilledWritersAndNothingElse) {
  test::TempDir tmp;
  const std::string dead = std::to_string(dead_pid());
  // The parent is running but is not this process, so its number stands for another writer that
  // may be in the middle of a write.
  const std::string live = std::to_string(::getppid());
  struct Case {
    std::string name;
    bool folder;
    bool hours_old;
    bool removed;
  };
  // A leftover goes only if it is a hidden file named with ".tmp-", a process number and a
  // counter, and its writer is dead or the file is hours old. The second row shows that the name
  // before ".tmp-" need not match the file being written: saving save.json also clears the
  // leftover of other.json.
  const Case cases[] = {
      {".save.json.tmp-" + dead + "-0", false, false, true},
      {".other.json.tmp-" + dead + "-12", false, false, true},
      {".save.json.tmp-" + live + "-3", false, false, false},  // its writer may still rename it
      {".save.json.tmp-" + live + "-4", false, true, true},    // no write takes hours: its number was reused
      {"save.json.tmp-" + dead + "-0", false, false, false},   // not hidden: not our name
      {".save.json.tmp-" + dead + "-x", false, false, false},
      {".save.json.tmp-" + dead, false, false, false},
      {".save.json.tmp-0-0", false, false, false},
      {".save.json.tmp-" + dead + "-1", true, false, false},  // a folder is never ours
  };
  for (const Case& c : cases) {
    if (c.folder) {
      fs::create_directory(tmp / c.name);
      continue;
    }
    std::ofstream(tmp / c.name) << "half an export";
    // The stream above is a temporary, closed at the end of its statement. The time has to be set
    // after that, since a later flush would make the file new again.
    if (c.hours_old) fs::last_write_time(tmp / c.name, fs::file_time_type::clock::now() - std::chrono::hours(2));
  }
  std::string error;
  ASSERT_TRUE(write_file_atomically(tmp / "save.json", kText, Existing::Replace, error)) << error;
  for (const Case& c : cases) EXPECT_EQ(fs::exists(tmp / c.name), !c.removed) << c.name;
  EXPECT_EQ(read_text(tmp / "save.json"), kText);
}

}  // namespace
}  // namespace cb
