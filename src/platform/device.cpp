#include "platform/device.h"

#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <ctime>
#include <fstream>

namespace cb {

namespace {

// Reads a run of 1..max_digits digits at `pos`; false when there is none or it is too long.
bool read_number(std::string_view s, std::size_t& pos, int min_digits, int max_digits, int& out) {
  int value = 0;
  int digits = 0;
  while (pos < s.size() && std::isdigit(static_cast<unsigned char>(s[pos]))) {
    if (++digits > max_digits) return false;
    value = value * 10 + (s[pos] - '0');
    ++pos;
  }
  if (digits < min_digits) return false;
  out = value;
  return true;
}

bool read_char(std::string_view s, std::size_t& pos, char c) {
  if (pos >= s.size() || s[pos] != c) return false;
  ++pos;
  return true;
}

int physical_memory_mb() {
  std::ifstream meminfo("/proc/meminfo");
  std::string line;
  while (std::getline(meminfo, line)) {
    long long kb = 0;
    if (std::sscanf(line.c_str(), "MemTotal: %lld kB", &kb) == 1 && kb > 0) return static_cast<int>(kb / 1024);
  }
  const long pages = sysconf(_SC_PHYS_PAGES);
  const long page_size = sysconf(_SC_PAGESIZE);
  if (pages > 0 && page_size > 0)
    return static_cast<int>(static_cast<long long>(pages) * page_size / (1024 * 1024));
  return 0;  // unknown
}

}  // namespace

Clock::time_point SystemDevice::now() const {
  if (pinned) return *pinned;
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  // Added in seconds before the conversion, so a far clock plus the offset cannot overflow.
  return clock_reading(static_cast<std::int64_t>(ts.tv_sec) + offset.count(), ts.tv_nsec);
}

int SystemDevice::memory_mb() const {
  if (memory_override) return *memory_override;
  return physical_memory_mb();
}

// en-US general pattern: "M/d/yyyy h:mm:ss AM", local time, whole seconds.
std::string DeviceInfo::format_general(Clock::time_point t) const {
  const std::time_t secs = Clock::to_time_t(std::chrono::floor<std::chrono::seconds>(t));
  std::tm tm{};
  if (!localtime_r(&secs, &tm)) return {};
  const int hour12 = tm.tm_hour % 12 == 0 ? 12 : tm.tm_hour % 12;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%d/%d/%04d %d:%02d:%02d %s", tm.tm_mon + 1, tm.tm_mday, tm.tm_year + 1900,
                hour12, tm.tm_min, tm.tm_sec, tm.tm_hour < 12 ? "AM" : "PM");
  return buf;
}

std::optional<Clock::time_point> DeviceInfo::parse_general(std::string_view s) const {
  std::size_t pos = 0;
  int month = 0, day = 0, year = 0, hour = 0, minute = 0, second = 0;
  if (!read_number(s, pos, 1, 2, month) || !read_char(s, pos, '/') || !read_number(s, pos, 1, 2, day) ||
      !read_char(s, pos, '/') || !read_number(s, pos, 4, 4, year) || !read_char(s, pos, ' ') ||
      !read_number(s, pos, 1, 2, hour) || !read_char(s, pos, ':') || !read_number(s, pos, 2, 2, minute) ||
      !read_char(s, pos, ':') || !read_number(s, pos, 2, 2, second) || !read_char(s, pos, ' '))
    return std::nullopt;
  const std::string_view meridiem = s.substr(pos);
  if (meridiem != "AM" && meridiem != "PM") return std::nullopt;
  if (month < 1 || month > 12 || day < 1 || day > 31 || hour < 1 || hour > 12 || minute > 59 || second > 59)
    return std::nullopt;

  // A time that does not exist was never written by format_general, so it is refused.
  return local_time(year, month, day, hour % 12 + (meridiem == "PM" ? 12 : 0), minute, second);
}

std::optional<Clock::time_point> local_time(int year, int month, int day, int hour, int minute, int second) {
  if (year < kFirstClockYear || year > kLastClockYear) return std::nullopt;
  std::tm tm{};
  tm.tm_year = year - 1900;
  tm.tm_mon = month - 1;
  tm.tm_mday = day;
  tm.tm_hour = hour;
  tm.tm_min = minute;
  tm.tm_sec = second;
  tm.tm_isdst = -1;
  const std::tm asked = tm;
  const std::time_t secs = std::mktime(&tm);
  // mktime normalises what does not exist (February 30, the hour skipped by a clock change).
  if (tm.tm_year != asked.tm_year || tm.tm_mon != asked.tm_mon || tm.tm_mday != asked.tm_mday ||
      tm.tm_hour != asked.tm_hour || tm.tm_min != asked.tm_min || tm.tm_sec != asked.tm_sec)
    return std::nullopt;
  // In the hour repeated when clocks go back the time is ambiguous; mktime picks one of the two.
  return Clock::from_time_t(secs);
}

std::optional<int> local_year(Clock::time_point t) {
  // Counted in seconds, never back in Clock's nanoseconds: the ends of its range must not overflow.
  const auto secs = static_cast<std::time_t>(std::chrono::floor<std::chrono::seconds>(t.time_since_epoch()).count());
  std::tm tm{};
  if (!localtime_r(&secs, &tm)) return std::nullopt;
  return tm.tm_year + 1900;
}

bool clock_in_range(Clock::time_point t) {
  const std::optional<int> year = local_year(t);
  return year && *year >= kFirstClockYear && *year <= kLastClockYear;
}

Clock::time_point clock_reading(std::int64_t seconds, std::int64_t nanoseconds) {
  using std::chrono::duration_cast;
  constexpr std::int64_t kMost = duration_cast<std::chrono::seconds>(Clock::duration::max()).count();
  constexpr std::int64_t kLeast = duration_cast<std::chrono::seconds>(Clock::duration::min()).count();
  if (seconds >= kMost) return Clock::time_point::max();
  if (seconds <= kLeast) return Clock::time_point::min();
  return Clock::time_point(duration_cast<Clock::duration>(std::chrono::seconds(seconds)) +
                           duration_cast<Clock::duration>(std::chrono::nanoseconds(nanoseconds)));
}

}  // namespace cb
