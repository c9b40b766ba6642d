/*
 * Exercises the key bindings' text format twice over: parse_bindings on strings, then
 * load_bindings on files in a temporary folder. Parsing stops at a fault and names its line;
 * loading answers a fault with the full defaults and a notice. The caller supplies the check for
 * key names, here `known`, and both paths use it.
 */
#include "app/window/key_bindings.h"

#include "support/hostile_text.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>

namespace cb::app {
namespace {

// Has to hold every key the defaults use, or the round trip below fails with an unknown key.
// "Banana" must stay out of it.
const std::set<std::string> kKnown{"Up", "Down", "Left", "Right", "W", "A", "S", "D", "Space", "H", "C", "Escape", "P", "F11", "K"};
bool known(const std::string& k) { return kKnown.count(k) > 0; }

TEST(KeyBindings, DefaultsSurviveTheirOwnFileFormat) {
  KeyBindings parsed;
  std::string error;
  ASSERT_TRUE(parse_bindings(format_bindings(default_bindings()), known, parsed, error)) << error;
  EXPECT_EQ(parsed.keys, default_bindings().keys);
}

TEST(KeyBindings, ALineRebindsOneActionAndKeepsTheOthers) {
  KeyBindings parsed;
  std::string error;
  // Covers a comment, a blank line and a Windows line ending; with the carriage return kept, the
  // last key would read "Space\r" and be refused.
  ASSERT_TRUE(parse_bindings("# mine\n\nhorn = K, Space\r\n", known, parsed, error)) << error;
  EXPECT_EQ(parsed.of(Action::Horn), (std::vector<std::string>{"K", "Space"}));
  EXPECT_EQ(parsed.of(Action::Throttle), default_bindings().of(Action::Throttle));
}

TEST(KeyBindings, FaultsNameTheLine) {
  KeyBindings parsed = default_bindings();
  std::string error;
  EXPECT_FALSE(parse_bindings("horn = H\nfly = K\n", known, parsed, error));
  EXPECT_EQ(error, "line 2: unknown action 'fly'");
  EXPECT_FALSE(parse_bindings("horn = Banana\n", known, parsed, error));
  EXPECT_EQ(error, "line 1: unknown key 'Banana'");
  EXPECT_FALSE(parse_bindings("horn H\n", known, parsed, error));
  EXPECT_EQ(error, "line 1: expected 'action = key, key'");
  EXPECT_FALSE(parse_bindings("horn = H,\n", known, parsed, error));
  EXPECT_EQ(error, "line 1: an empty key name for 'horn'");
  EXPECT_FALSE(parse_bindings("horn = H\nhorn = K\n", known, parsed, error));
  EXPECT_EQ(error, "line 2: 'horn' is bound twice");
}

TEST(KeyBindings, AMissingFileIsWrittenWithTheDefaults) {
  test::TempDir dir;
  std::string notice;
  // Nothing here creates "sub", so loading has to make the folder before it writes the file.
  const KeyBindings b = load_bindings(dir / "sub" / "keys.txt", known, notice);
  EXPECT_EQ(b.keys, default_bindings().keys);
  EXPECT_NE(notice.find("was missing; wrote the defaults"), std::string::npos) << notice;
  EXPECT_TRUE(std::filesystem::exists(dir / "sub" / "keys.txt"));
  // The second load reads back the file just written. The notice still holds the first load's
  // text, so it must be cleared even when there is nothing to report.
  load_bindings(dir / "sub" / "keys.txt", known, notice);
  EXPECT_EQ(notice, "");
}

TEST(KeyBindings, ABrokenFileGivesTheDefaultsAndOneLine) {
  test::TempDir dir;
  // The first line is valid on its own, yet Throttle must keep its default: one bad line discards
  // the whole file.
  std::ofstream(dir / "keys.txt") << "throttle = K\nnonsense\n";
  std::string notice;
  const KeyBindings b = load_bindings(dir / "keys.txt", known, notice);
  EXPECT_EQ(b.keys, default_bindings().keys);
  EXPECT_NE(notice.find("line 2: expected"), std::string::npos) << notice;
  EXPECT_NE(notice.find("using the defaults"), std::string::npos) << notice;
  EXPECT_EQ(notice.find('\n'), std::string::npos);
}

TEST(KeyBindings, RawBytesFromTheFileAreShownEscapedInTheNotice) {
  test::TempDir dir;
  std::ofstream(dir / "keys.txt", std::ios::binary) << "\x1b]0;owned\x07\x1b[2J = H\nhorn = \x9b" << "K\n";
  std::string notice;
  load_bindings(dir / "keys.txt", known, notice);
  EXPECT_NE(notice.find("line 1: unknown action '\\x1b]0;owned\\x07\\x1b[2J'"), std::string::npos) << notice;
  // Without the cast, a byte such as 0x9b would be negative where char is signed and would fail
  // the lower bound.
  for (char c : notice) EXPECT_TRUE(static_cast<unsigned char>(c) >= 0x20 && c != 0x7f) << notice;
}

TEST(KeyBindings, TheFileNameAndTheLineAreShownEscapedInEveryNotice) {
  for (const test::HostileText& t : test::kHostileTexts) {
    SCOPED_TRACE(t.name);
    test::TempDir dir;
    const auto file = dir / ("keys" + t.text + ".txt");
    std::string notice;
    load_bindings(file, known, notice);  // missing: written with the defaults
    EXPECT_NE(notice.find("keys" + t.shown + ".txt was missing"), std::string::npos) << notice;
    EXPECT_TRUE(test::safe_to_print(notice)) << notice;
    std::ofstream(file, std::ios::binary) << "horn = " << t.text << "\n";
    load_bindings(file, known, notice);  // broken: the key's name is quoted (up to a line break)
    // A line break in the text ends the binding's line early, so only the part before it is quoted
    // as the key; the rows with a break are expected to have "a" there.
    const std::string key = t.text.find('\n') == std::string::npos ? t.shown : "a";
    EXPECT_NE(notice.find("keys" + t.shown + ".txt line 1: unknown key '" + key + "'"), std::string::npos) << notice;
    EXPECT_TRUE(test::safe_to_print(notice)) << notice;
  }
}

TEST(KeyBindings, BinaryJunkIsRefusedSafely) {
  test::TempDir dir;
  // Has to stay above the loader's size limit, since the notice must blame the size and not a
  // line.
  std::string junk(200000, '\x01');
  std::ofstream(dir / "keys.txt", std::ios::binary) << junk;
  std::string notice;
  EXPECT_EQ(load_bindings(dir / "keys.txt", known, notice).keys, default_bindings().keys);
  EXPECT_NE(notice.find("too large"), std::string::npos) << notice;
}

}  // namespace
}  // namespace cb::app
