/*
 * Feeds a table of source sets to resolve_save_dir and compares the directory chosen. The flag and
 * the variable are returned unchanged, while XDG gets "citybus" appended and HOME gets
 * ".local/share/citybus".
 */
#include "platform/save_dir.h"

#include <gtest/gtest.h>

namespace cb {
namespace {

TEST(SaveDir, TheFirstSourceGivenWins) {
  struct Case {
    const char* name;
    SaveDirSources sources;
    // nullopt stands for no source having given a directory.
    std::optional<std::filesystem::path> expected;
  };
  const Case cases[] = {
      {"flag first", {"/flag", "/env", "/xdg", "/home/p"}, "/flag"},
      {"then the variable", {"", "/env", "/xdg", "/home/p"}, "/env"},
      {"then XDG", {"", "", "/xdg", "/home/p"}, "/xdg/citybus"},
      {"relative XDG is ignored", {"", "", "xdg", "/home/p"}, "/home/p/.local/share/citybus"},
      {"then HOME", {"", "", "", "/home/p"}, "/home/p/.local/share/citybus"},
      {"a relative flag is taken as given", {"saves", "", "", ""}, "saves"},
      {"nothing at all", {"", "", "", ""}, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(resolve_save_dir(c.sources), c.expected) << c.name;
  }
}

}  // namespace
}  // namespace cb
