/*
 * Pins the conversion between clock readings and local date text, and the range of times that is
 * accepted. The text depends on the time zone, so those tests share a fixture that puts the
 * process into US Eastern time, and they build their instants in UTC. The remaining tests cover
 * the raw seconds and nanoseconds reading, which stops at the ends of the clock, and the memory
 * figure with its override.
 */
#include "platform/device.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

using namespace std::chrono;
using cb::Clock;

namespace {

// US Eastern time with its clock changes, written out so no zone database is needed.
class DeviceTimeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Copied into a string because the later setenv may invalidate the pointer. An empty optional
    // means TZ was not set, which TearDown restores by unsetting it.
    if (const char* tz = std::getenv("TZ")) saved_ = tz;
    // Five hours behind UTC in winter, forward on the second Sunday of March and back on the first
    // Sunday of November.
    setenv("TZ", "EST5EDT,M3.2.0,M11.1.0", 1);
    tzset();
  }
  void TearDown() override {
    if (saved_)
      setenv("TZ", saved_->c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }
  // A UTC calendar time as a time point.
  static Clock::time_point utc(int y, unsigned m, unsigned d, int h, int min, int s) {
    return sys_days{year{y} / month{m} / day{d}} + hours{h} + minutes{min} + seconds{s};
  }

  cb::FakeDevice device;
  std::optional<std::string> saved_;
};

struct FormatCase {
  Clock::time_point when;
  const char* text;
};

TEST_F(DeviceTimeTest, FormatsLocalTimeInTheGeneralPatternAndParsesItBack) {
  const FormatCase cases[] = {
      {utc(2026, 12, 23, 14, 5, 7), "12/23/2026 9:05:07 AM"},   // winter: UTC-5
      {utc(2026, 7, 4, 16, 30, 0), "7/4/2026 12:30:00 PM"},     // summer: UTC-4, noon hour
      {utc(2026, 1, 1, 5, 0, 59), "1/1/2026 12:00:59 AM"},      // midnight hour
      {utc(2028, 2, 29, 23, 59, 59), "2/29/2028 6:59:59 PM"},   // leap day
      {utc(1999, 12, 31, 4, 59, 59), "12/30/1999 11:59:59 PM"},
  };
  for (const FormatCase& c : cases) {
    EXPECT_EQ(device.format_general(c.when), c.text);
    EXPECT_EQ(device.parse_general(c.text), c.when) << c.text;
  }
}

TEST_F(DeviceTimeTest, RoundTripIsExactToTheSecond) {
  // The first two instants are one second apart across the spring change: 1:59:59 AM at UTC-5,
  // then 3:00:00 AM at UTC-4.
  for (const auto when : {utc(2026, 3, 8, 6, 59, 59), utc(2026, 3, 8, 7, 0, 0), utc(2030, 10, 10, 10, 10, 10)}) {
    // The text has no fraction, and 999 ms shows that it is cut off and not rounded up to the next
    // second.
    const auto with_millis = when + milliseconds(999);
    EXPECT_EQ(device.parse_general(device.format_general(with_millis)), when);
  }
}

TEST_F(DeviceTimeTest, ParseRefusesAnythingFormatDoesNotWrite) {
  const char* refused[] = {
      "",
      "garbage",
      "12/23/2026 9:05:07",       // no AM/PM
      "12/23/2026 9:05:07 am",    // lower case
      "12/23/2026 9:05:07 AM ",   // trailing space
      " 12/23/2026 9:05:07 AM",   // leading space
      "12/23/26 9:05:07 AM",      // two-digit year
      "13/1/2026 1:00:00 AM",     // month
      "2/30/2026 1:00:00 AM",     // no such day
      "12/23/2026 0:05:07 AM",    // hour 0 in a 12-hour clock
      "12/23/2026 13:05:07 PM",
      "12/23/2026 9:5:07 AM",     // minutes need two digits
      "12/23/2026 9:05:60 AM",
      "012/23/2026 9:05:07 AM",
      "3/8/2026 2:30:00 AM",      // skipped when the clocks go forward
      "12/23/2026 9:05:07 AMX",
  };
  for (const char* text : refused) EXPECT_EQ(device.parse_general(text), std::nullopt) << '"' << text << '"';
}

TEST_F(DeviceTimeTest, LocalTimesAndTheClockTakeTheYears1970To2200) {
  struct Row {
    int year, month, day, hour, minute, second;
    bool taken;
  };
  const Row rows[] = {{1969, 12, 31, 23, 59, 59, false}, {1970, 1, 1, 0, 0, 0, true},
                      {2200, 12, 31, 23, 59, 59, true},  {2201, 1, 1, 0, 0, 0, false}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.year);
    const auto t = cb::local_time(r.year, r.month, r.day, r.hour, r.minute, r.second);
    ASSERT_EQ(t.has_value(), r.taken);
    // A refused date gives no time point, so noon UTC of that day is used, far enough from
    // midnight that the offset cannot carry it into an accepted year.
    const auto next = r.taken ? *t : utc(r.year, static_cast<unsigned>(r.month), static_cast<unsigned>(r.day), 12, 0, 0);
    EXPECT_EQ(cb::clock_in_range(next), r.taken);
  }
  EXPECT_EQ(device.parse_general("12/31/1969 11:59:59 PM"), std::nullopt);
  EXPECT_EQ(device.parse_general("1/1/2201 12:00:00 AM"), std::nullopt);
}

TEST(ClockReading, AReadingClockCannotHoldStaysAtTheNearestEndInsteadOfWrapping) {
  const auto seconds_at = [](int y) {
    return duration_cast<seconds>(sys_days{year{y} / January / day{1}}.time_since_epoch()).count();
  };
  EXPECT_EQ(cb::clock_reading(seconds_at(2026), 5), Clock::time_point(sys_days{year{2026} / January / day{1}}) + nanoseconds(5));
  EXPECT_EQ(cb::clock_reading(seconds_at(1960), 0), Clock::time_point(sys_days{year{1960} / January / day{1}}));
  // A 64-bit count of nanoseconds reaches about 292 years either side of 1970, so 2300 and 1500 do
  // not fit and are held at the ends.
  EXPECT_EQ(cb::clock_reading(seconds_at(2300), 0), Clock::time_point::max());
  EXPECT_EQ(cb::clock_reading(seconds_at(1500), 0), Clock::time_point::min());
  // 1960 can be held exactly but lies before the accepted years, and the clamped ends are out of
  // range too.
  for (const int y : {1500, 1960, 2300, 3000}) EXPECT_FALSE(cb::clock_in_range(cb::clock_reading(seconds_at(y), 0))) << y;
  EXPECT_TRUE(cb::clock_in_range(cb::clock_reading(seconds_at(2026), 0)));
}

TEST(SystemDevice, MemoryComesFromTheMachineUnlessOverridden) {
  cb::SystemDevice device;
  EXPECT_GT(device.memory_mb(), 0);
  // Set after a first reading, so the override must win even when the machine's figure was already
  // asked for.
  device.memory_override = 1500;
  EXPECT_EQ(device.memory_mb(), 1500);
}

}  // namespace
