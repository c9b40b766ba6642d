/*
 * Checks that a time point survives being written as culture-formatted text and read back, first
 * through the two text functions and then through the store that keeps the text under the
 * SavedDate key. Each test fixes the culture to "C" before it formats anything, so the expected
 * strings do not depend on the machine's settings.
 */
#include "profile/date_time_extension.h"

#include "platform/key_value_store.h"
#include "state/saved_keys.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace cb {
namespace {

// Runs the test body in one named culture and puts the environment back afterwards.
class CultureScope {
 public:
  explicit CultureScope(const char* culture) {
    // Copied into a string before the overwrite, because the memory getenv points to may change
    // with the setenv call.
    if (const char* old = std::getenv("LC_ALL")) previous_ = old;
    setenv("LC_ALL", culture, 1);
  }
  ~CultureScope() {
    // An unset variable and an empty one are different states, so a variable that was missing is
    // removed again instead of being set to an empty text.
    if (previous_)
      setenv("LC_ALL", previous_->c_str(), 1);
    else
      unsetenv("LC_ALL");
  }

 private:
  std::optional<std::string> previous_;
};

Clock::time_point local(int year, int month, int day, int hour, int minute, int second) {
  // mktime counts years from 1900 and months from 0, so December 2026 goes in as 126 and 11.
  std::tm tm{};
  tm.tm_year = year - 1900;
  tm.tm_mon = month - 1;
  tm.tm_mday = day;
  tm.tm_hour = hour;
  tm.tm_min = minute;
  tm.tm_sec = second;
  // -1 lets mktime work out whether daylight saving applies on that date; a fixed 0 or 1 could
  // move the result by an hour.
  tm.tm_isdst = -1;
  return Clock::from_time_t(std::mktime(&tm));
}

TEST(DateTimeExtension, WritesTheCultureGeneralFormWithAFourDigitYearAndReadsItBack) {
  const CultureScope c("C");
  const Clock::time_point when = local(2026, 12, 24, 9, 5, 7);
  EXPECT_EQ(DateTimeExtension::general_text(when), "12/24/2026 09:05:07");
  EXPECT_EQ(DateTimeExtension::parse_general_text("12/24/2026 09:05:07"), when);
  // Fractions of a second are not kept: the text reads back as the whole second.
  EXPECT_EQ(DateTimeExtension::parse_general_text(DateTimeExtension::general_text(when + std::chrono::milliseconds(700))),
            when);
}

TEST(DateTimeExtension, RefusesWhatTheCultureDidNotWrite) {
  const CultureScope c("C");
  for (const char* text : {"", "tomorrow", "12/24/2026", "12/24/2026 09:05:07 AM", "24.12.2026 09:05:07",
                           "2/30/2026 10:00:00", "12/24/26 09:05:07", "13/01/2026 10:00:00", "12/24/2026 25:00:00"})
    EXPECT_EQ(DateTimeExtension::parse_general_text(text), std::nullopt) << '"' << text << '"';
  // The explicit length of 21 keeps the NUL and the x behind the 19 readable characters. Built
  // from the literal alone, the string would end at the NUL and be a valid date.
  EXPECT_EQ(DateTimeExtension::parse_general_text(std::string("12/24/2026 09:05:07\0x", 21)), std::nullopt);
}

TEST(DateTimeExtension, SavedDatesTakeTheYears1970To2200Only) {
  const CultureScope c("C");
  struct Row {
    const char* text;
    bool read;
  };
  // The first four rows sit on either side of the two limits, one second apart; the last two lie
  // well outside.
  const Row rows[] = {
      {"12/31/1969 23:59:59", false},
      {"01/01/1970 00:00:00", true},
      {"12/31/2200 23:59:59", true},
      {"01/01/2201 00:00:00", false},
      {"06/15/1960 12:00:00", false},
      {"06/15/2300 12:00:00", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    KeyValueStore store;
    store.SetString(keys::SavedDate, row.text);
    const std::optional<Clock::time_point> when = DateTimeExtension::GetSavedDate(store, Clock::now());
    ASSERT_EQ(when.has_value(), row.read);
    if (when) {
      EXPECT_EQ(DateTimeExtension::general_text(*when), row.text);
    }
  }
}

TEST(DateTimeExtension, SavedDateIsNowWhenMissingAndNothingWhenUnreadable) {
  const CultureScope c("C");
  KeyValueStore store;
  const Clock::time_point now = local(2026, 12, 24, 10, 0, 0);
  EXPECT_EQ(DateTimeExtension::GetSavedDate(store, now), now);
  DateTimeExtension::SaveDate(store, now + std::chrono::minutes(1440), keys::SavedDate);
  EXPECT_EQ(store.GetString(keys::SavedDate), "12/25/2026 10:00:00");
  EXPECT_EQ(DateTimeExtension::GetSavedDate(store, now), now + std::chrono::minutes(1440));
  // These bytes are not valid UTF-8. The result has to be empty and not now, so that a caller can
  // tell a damaged date from a missing one.
  store.SetString(keys::SavedDate, "\xff\xfe not a date");
  EXPECT_EQ(DateTimeExtension::GetSavedDate(store, now), std::nullopt);
}

}  // namespace
}  // namespace cb
