#pragma once
// Device facts the game asks about: memory size, local time and the culture's date text.
// Tests and scripts use FakeDevice to set them.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace cb {

using Clock = std::chrono::system_clock;

/// The moment the local clock reads this date and time; nullopt for one the local calendar does
/// not have (February 30, the hour skipped when clocks go forward).
std::optional<Clock::time_point> local_time(int year, int month, int day, int hour, int minute, int second);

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
  Clock::time_point now() const override { return pinned ? *pinned : Clock::now() + offset; }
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
