/*
 * Checks how a desktop notification is scheduled, by comparing the argument list built for the
 * timer command and the number of seconds worked out for the delay.
 */
#include "platform/notifications.h"

#include <gtest/gtest.h>

namespace cb {
namespace {

TEST(DesktopNotifications, SchedulesNotifySendThroughAUserTimerWithEveryTextItsOwnArgument) {
  DesktopNotifications desktop("io.github.citybus.CityBus");
  LocalNotification n;
  n.title = "Hey! Come back!";
  // The shell syntax has to come through unchanged inside one argument; the newline alone is
  // replaced, by a space.
  n.text = "$(rm -rf ~); `x` \"quoted\"\nnext line";
  const std::vector<std::string> argv = desktop.command(n, 2400);
  const std::vector<std::string> expected{"systemd-run", "--user", "--quiet", "--collect", "--on-active=2400s",
                                          "--timer-property=AccuracySec=1s", "--", "notify-send",
                                          "--app-name=CityBus", "--icon=io.github.citybus.CityBus", "--",
                                          "Hey! Come back!", "$(rm -rf ~); `x` \"quoted\" next line"};
  EXPECT_EQ(argv, expected);
  // Index 4 is the delay argument, where -5 is raised to 1.
  EXPECT_EQ(desktop.command(n, -5)[4], "--on-active=1s");  // a time already past fires at once
}

TEST(DesktopNotifications, TheDelayIsCountedFromOneClockReadingAndNeverRoundedDown) {
  using std::chrono::milliseconds;
  using std::chrono::minutes;
  // A fixed moment, so the rows do not depend on the real clock.
  const Clock::time_point fire = Clock::time_point{} + std::chrono::hours(24 * 365 * 56) + minutes(40);
  struct Row {
    const char* name;
    Clock::duration read_before_fire;  ///< how long before the fire time the clock is read
    long long delay;
  };
  // Fractions round up, so a notification is not early: 2399.001 s gives 2400, 2400.4 s gives 2401
  // and -0.5 s gives 0.
  const Row rows[] = {
      {"read as the fire time was set", minutes(40), 2400},
      {"read a millisecond later", minutes(40) - milliseconds(1), 2400},
      {"read most of a second later", minutes(40) - milliseconds(999), 2400},
      {"a fire time off the whole second", minutes(40) + milliseconds(400), 2401},
      {"a fire time just past", -milliseconds(500), 0},
  };
  for (const Row& row : rows)
    EXPECT_EQ(DesktopNotifications::delay_seconds(fire, fire - row.read_before_fire), row.delay) << row.name;
}

}  // namespace
}  // namespace cb
