#pragma once
// Device facts the game asks about: memory size, local time and the culture's date text.
// Tests and scripts use FakeDevice to set them.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace cb {

using Clock = std::chrono::system_clock;

/// The local calendar years the game's clock and saved dates may read. A clock outside them is a
/// wrong clock (a flat battery, a hand-set date), so nothing that counts days trusts it.
inline constexpr int kFirstClockYear = 1970;
inline constexpr int kLastClockYear = 2200;

/// The moment the local clock reads this date and time; nullopt for one the local calendar does
/// not have (February 30, the hour skipped when clocks go forward) and for a year outside
/// kFirstClockYear..kLastClockYear. Every reading of a written local time goes through here.
std::optional<Clock::time_point> local_time(int year, int month, int day, int hour, int minute, int second);

/// The local calendar year at `t`; nullopt when the C library cannot tell.
std::optional<int> local_year(Clock::time_point t);
/// Whether `t` falls in a local year from kFirstClockYear to kLastClockYear.
bool clock_in_range(Clock::time_point t);

/// A system clock reading (seconds and nanoseconds since 1970) as a time point. One that Clock
/// cannot hold (it counts nanoseconds: about 1677 to 2262) stays at the nearest end instead of
/// wrapping round into the range.
Clock::time_point clock_reading(std::int64_t seconds, std::int64_t nanoseconds);

class DeviceInfo {
 public:
  virtual ~DeviceInfo() = default;
  virtual int memory_mb() const = 0;
  virtual Clock::time_point now() const = 0;
  /// Makes the clock stand at `t` from now on (a script fixing the time).
  virtual void set_clock(Clock::time_point t) = 0;
  /// The culture's general date-time text, in local time ("12/23/2026 9:05:07 AM" style).
  std::string format_general(Clock::time_point t) const;
  /// Parses what format_general writes; nullopt for anything else.
  std::optional<Clock::time_point> parse_general(std::string_view text) const;
};

/// The machine this runs on: physical memory from the system, the real clock plus an offset, or
/// a clock pinned to one moment.
class SystemDevice : public DeviceInfo {
 public:
  int memory_mb() const override;
  Clock::time_point now() const override;
  void set_clock(Clock::time_point t) override { pinned = t; }
  std::chrono::seconds offset{0};
  std::optional<Clock::time_point> pinned;
  std::optional<int> memory_override;
};

class FakeDevice : public DeviceInfo {
 public:
  int memory = 4096;
  Clock::time_point clock = Clock::time_point{} + std::chrono::hours(24 * 365 * 56);
  int memory_mb() const override { return memory; }
  Clock::time_point now() const override { return clock; }
  void set_clock(Clock::time_point t) override { clock = t; }
};

}  // namespace cb
