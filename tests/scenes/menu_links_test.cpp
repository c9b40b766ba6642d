/*
 * Feeds JSON text and files to the menu's link reader and checks both what comes back and what is
 * logged. The table and the cap test hand text straight to parse_menu_links, while the file tests
 * go through read_menu_links or open a shipped page directly. A link that is refused or missing
 * comes back as an empty string, and the log tells that something was wrong, so each LogCapture is
 * created before the call it watches.
 */
#include "scenes/menu_links.h"

#include "platform/log.h"
#include "platform/url_opener.h"
#include "scenes/assets_dir.h"
#include "support/hostile_text.h"
#include "support/named_rows.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

struct LinksCase {
  const char* name;
  const char* json;
  const char* rateus;
  const char* more;
  const char* policy;
};
CITYBUS_ROWS_PRINT_AS_NAME(LinksCase)

class MenuLinksTest : public ::testing::TestWithParam<LinksCase> {};

TEST_P(MenuLinksTest, TakesOnlyWebAddressesAndLeavesTheRestEmpty) {
  const LinksCase c = GetParam();
  cb::LogCapture captured;
  const cb::MainMenu::WebLinks links = cb::scenes::parse_menu_links(c.json, "links.json");
  EXPECT_EQ(links.rateus, c.rateus);
  EXPECT_EQ(links.more, c.more);
  EXPECT_EQ(links.policy, c.policy);
  // Each * reads the first character, which is the terminating NUL for an empty string, so this is
  // true when all three links are expected. For ScriptAndFileAddressesRefused it is false, and at
  // least one line must then be logged; how many is not checked here.
  const bool all = *c.rateus && *c.more && *c.policy;
  EXPECT_EQ(captured.lines().empty(), all);
}

// The raw strings need their j delimiter: alert(1) is followed by a quote, and a bracket with a
// quote after it would end a plain raw string early.
INSTANTIATE_TEST_SUITE_P(
    Files, MenuLinksTest,
    ::testing::Values(
        LinksCase{
            "AllThreeWebAddresses",
            R"j({"rateus": "https://a.test/1", "more": "http://b.test/2", "policy": "https://c.test/p.html"})j",
            "https://a.test/1", "http://b.test/2", "https://c.test/p.html"},
        LinksCase{
            "ScriptAndFileAddressesRefused",
            R"j({"rateus": "javascript:alert(1)", "more": "file:///etc/passwd", "policy": "https://c.test/p"})j",
            "", "", "https://c.test/p"},
        LinksCase{"SpacesAndNumbersRefused", R"j({"rateus": "https://a.test/x y", "more": 7, "policy": "https://c.test/p"})j", "", "",
                  "https://c.test/p"},
        LinksCase{"MissingFieldsStayEmpty", R"j({"more": "https://b.test"})j", "", "https://b.test", ""},
        LinksCase{"NotAnObject", R"j(["https://a.test"])j", "", "", ""}, LinksCase{"NotJson", "not json", "", "", ""},
        // A NUL inside would open the link cut short at it.
        LinksCase{"NulInsideRefused",
                  R"j({"rateus": "https://a.test/\u0000x", "more": "https://b.test", "policy": "https://c.test"})j", "",
                  "https://b.test", "https://c.test"},
        LinksCase{"NumberTooLarge", R"j({"rateus": 1e400})j", "", "", ""},
        LinksCase{"NestedTooDeep", "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[", "", "", ""}),
    cb::test::RowName{});

TEST(MenuLinksCapTest, ALinkUpToTheCapIsTakenOneByteOverIsRefusedWithOneLine) {
  const std::string start = "https://a.test/";
  // The fixed start is 15 bytes, so with a cap of 2048 this adds 2033 letters and the whole link
  // is exactly 2048 long.
  const std::string at_cap = start + std::string(cb::UrlOpener::kLongestLink - start.size(), 'x');
  struct Row {
    std::string link;
    bool taken;
  };
  for (const Row& row : {Row{at_cap, true}, Row{at_cap + "x", false}}) {
    SCOPED_TRACE(row.link.size());
    cb::LogCapture captured;
    const cb::MainMenu::WebLinks links = cb::scenes::parse_menu_links(
        R"({"rateus": ")" + row.link + R"(", "more": "https://b.test", "policy": "https://c.test"})", "links.json");
    EXPECT_EQ(links.rateus, row.taken ? row.link : "");
    EXPECT_EQ(links.more, "https://b.test");
    if (row.taken) {
      EXPECT_TRUE(captured.lines().empty());
    } else {
      // The numbers are written out in the expected text, so a change to kLongestLink must be made
      // here as well.
      EXPECT_EQ(captured.lines(), std::vector<std::string>{"links.json: \"rateus\" is 2049 bytes long, over the 2048 "
                                                           "a link may have; refused"});
    }
  }
  // The opener holds the same cap without the parser's help: the longer link is turned down,
  // logged once and not recorded.
  cb::RecordingUrlOpener opener;
  cb::LogCapture captured;
  EXPECT_TRUE(opener.open(at_cap));
  EXPECT_FALSE(opener.open(at_cap + "x"));
  EXPECT_EQ(opener.opened, std::vector<std::string>{at_cap});
  EXPECT_EQ(captured.lines().size(), 1u);
}

TEST(MenuLinksFileTest, ABrokenFileAndItsNameAreShownEscapedInItsOneLine) {
  cb::test::TempDir dir;
  for (const cb::test::HostileText& t : cb::test::kHostileTexts) {
    SCOPED_TRACE(t.name);
    const auto file = dir / ("links" + t.text + ".json");
    // The temporary stream closes at the end of this statement, so the bytes are written out
    // before the read. Binary mode keeps line-end bytes as they are, and substr(1) throws on an
    // empty sample, so each needs at least one byte.
    std::ofstream(file, std::ios::binary) << "{\"rateus\": " << t.text.substr(1) << "}";
    cb::LogCapture captured;
    const cb::MainMenu::WebLinks links = cb::scenes::read_menu_links(file);
    EXPECT_TRUE(links.rateus.empty() && links.more.empty() && links.policy.empty());
    ASSERT_EQ(captured.lines().size(), 1u);
    EXPECT_TRUE(cb::test::safe_to_print(captured.lines()[0])) << captured.lines()[0];
    // rfind from position 0 can match at the start alone, so this asks whether the line begins
    // with the path in its escaped form.
    EXPECT_EQ(captured.lines()[0].rfind((dir / ("links" + t.shown + ".json: ")).string(), 0), 0u) << captured.lines()[0];
  }
}

TEST(MenuLinksFileTest, TheProjectsLinksFileHoldsThreeWebAddresses) {
  const auto dir = cb::scenes::find_assets_dir();
  ASSERT_TRUE(dir.has_value());
  cb::LogCapture captured;
  const cb::MainMenu::WebLinks links = cb::scenes::read_menu_links(*dir / "links.json");
  EXPECT_TRUE(captured.lines().empty());
  EXPECT_FALSE(links.rateus.empty());
  EXPECT_FALSE(links.more.empty());
  EXPECT_FALSE(links.policy.empty());
}

TEST(MenuLinksFileTest, AMissingFileLeavesEveryLinkEmpty) {
  cb::LogCapture captured;
  const cb::MainMenu::WebLinks links = cb::scenes::read_menu_links("no-such-folder/links.json");
  EXPECT_TRUE(links.rateus.empty() && links.more.empty() && links.policy.empty());
  // One line covers the whole file, not one for each of the three links.
  EXPECT_EQ(captured.lines().size(), 1u);
}

TEST(MenuLinksFileTest, ThePrivacyPageSaysWhatIsStoredAndWhatTheAdvertsDo) {
  const auto dir = cb::scenes::find_assets_dir();
  ASSERT_TRUE(dir.has_value());
  std::ifstream in(*dir / "privacy.html");
  ASSERT_TRUE(in);
  std::stringstream page;
  page << in.rdbuf();
  // Plain substring search: case counts, and a line break or tag inside one of these phrases would
  // make it fail.
  for (const char* part :
       {"<h2>What the game stores</h2>", "<h2>What the adverts do</h2>", "no network", "do not track you"})
    EXPECT_NE(page.str().find(part), std::string::npos) << part;
}

}  // namespace
