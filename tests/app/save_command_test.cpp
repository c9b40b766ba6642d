/*
 * Runs each save subcommand on a temporary folder and checks its exit status and a piece of its
 * output: 0 for success, 1 when the command itself fails, 2 with the usage text when the words are
 * wrong.
 */
#include "app/save_command.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <sstream>

namespace cb {
namespace {

TEST(SaveCommand, EachWordReachesItsCommandAndAnythingElseShowsTheUsage) {
  struct Case {
    std::vector<std::string> args;
    int status;
    const char* out_has;
    const char* err_has;
  };
  test::TempDir tmp;
  const std::string file = (tmp / "save.json").string();
  // The order matters: export writes the file that the import in the next row reads.
  const Case cases[] = {
      {{"show"}, 0, "no saved data in", ""},
      {{"export", file}, 0, "exported 0 saved keys", ""},
      {{"import", file}, 0, "imported 0 saved keys", ""},
      {{"import", (tmp / "missing.json").string()}, 1, "", "cannot be read"},
      {{}, 2, "", "usage: citybus save"},
      {{"export"}, 2, "", "usage: citybus save"},
      {{"show", "extra"}, 2, "", "usage: citybus save"},
      {{"delete"}, 2, "", "usage: citybus save"},
  };
  for (const Case& c : cases) {
    std::ostringstream out, err;
    SCOPED_TRACE(c.args.empty() ? "(nothing)" : c.args[0]);
    EXPECT_EQ(run_save_command(c.args, tmp / "game", out, err), c.status);
    // An empty expected text is found in any output, so those rows leave that stream unchecked.
    EXPECT_NE(out.str().find(c.out_has), std::string::npos) << out.str();
    EXPECT_NE(err.str().find(c.err_has), std::string::npos) << err.str();
  }
}

}  // namespace
}  // namespace cb
