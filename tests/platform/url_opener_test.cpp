/*
 * Checks which strings count as web links and what happens to the rest. A table of links goes
 * through both the acceptable() test and open() on a recording opener, which keeps what it would
 * have opened, while a log capture counts the refusals. The later tests cover embedded NUL bytes,
 * the characters allowed in the log line, and refusal by the desktop opener.
 */
#include "platform/log.h"
#include "platform/url_opener.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct UrlCase {
  const char* url;
  bool opened;
};

TEST(UrlOpener, OpensOnlyWellFormedWebLinks) {
  const UrlCase cases[] = {
      {"https://example.com/privacy", true},
      {"http://example.com", true},
      {"HTTPS://Example.COM/Path?q=1#top", true},
      {"http://example.com:8080/a%20b", true},
      {"http://[::1]:80/", true},
      {"https://play.google.com/store/apps/details?id=com.city.bus&hl=en", true},
      {"javascript:alert(1)", false},
      {"file:///etc/passwd", false},
      {"ftp://example.com", false},
      {"mailto:someone@example.com", false},
      {"http://x; rm -rf /", false},
      {"http://x;rm/", false},  // not a host name
      {"http://", false},
      {"https:///path", false},
      {"http://:80/", false},
      {"http://example.com:port/", false},
      {"http://exa mple.com", false},
      {"http://example.com/\n--help", false},
      {"http://example.com/\t", false},
      {"http://example.com/\"quoted\"", false},
      {"http://example.com/`id`", false},
      {" http://example.com", false},
      {"-http://example.com", false},
      {"", false},
  };
  for (const UrlCase& c : cases) {
    // Opener and capture are new for each row, so the counts below belong to one link.
    cb::RecordingUrlOpener opener;
    cb::LogCapture log;
    EXPECT_EQ(opener.open(c.url), c.opened) << c.url;
    // The static test and open() must agree, so a caller can ask beforehand without opening
    // anything.
    EXPECT_EQ(cb::UrlOpener::acceptable(c.url), c.opened) << c.url;
    if (c.opened) {
      EXPECT_EQ(opener.opened, std::vector<std::string>{c.url});
      EXPECT_TRUE(log.lines().empty());
    } else {
      EXPECT_TRUE(opener.opened.empty()) << c.url;
      EXPECT_EQ(log.lines().size(), 1u) << "one line per refusal: " << c.url;
    }
  }
}

TEST(UrlOpener, ALinkWithANulByteIsRefusedNotCutShort) {
  cb::RecordingUrlOpener opener;
  cb::LogCapture log;
  // The explicit length, 20 + 1 + 4 = 25, keeps the bytes after the NUL. Built from the bare
  // literal, the string would stop at 20 and be a valid link.
  const std::string url("https://example.com/\0evil", 25);
  EXPECT_FALSE(cb::UrlOpener::acceptable(url));
  EXPECT_FALSE(opener.open(url));
  EXPECT_TRUE(opener.opened.empty());
}

TEST(UrlOpener, RefusalLogLineShowsNoControlCharacters) {
  cb::RecordingUrlOpener opener;
  cb::LogCapture log;
  EXPECT_FALSE(opener.open("http://example.com/\x1b[2J\n"));
  ASSERT_EQ(log.lines().size(), 1u);
  // Where char is signed, bytes from 0x80 up are negative and fail the first comparison, so they
  // are caught too. The cast prints a number instead of the raw character.
  for (char c : log.lines()[0]) EXPECT_TRUE(c >= 0x20 && c < 0x7f) << static_cast<int>(c);
}

TEST(DesktopUrlOpener, RefusedLinkStartsNothing) {
  cb::DesktopUrlOpener opener;
  cb::LogCapture log;
  EXPECT_FALSE(opener.open("file:///etc/passwd"));
  EXPECT_EQ(log.lines().size(), 1u);
}

}  // namespace
