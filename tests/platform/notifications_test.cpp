/*
 * Checks the argument list built for a delayed desktop notification, without running it.
 */
#include "platform/notifications.h"

#include <gtest/gtest.h>

namespace cb {
namespace {

TEST(DesktopNotifications, SchedulesNotifySendThroughAUserTimerWithEveryTextItsOwnArgument) {
  DesktopNotifications desktop("io.github.citybus.CityBus");
  LocalNotification n;
  n.title = "Hey! Come back!";
  // Shell characters must arrive unchanged, since the text is one argument and no shell reads it;
  // just the newline becomes a space. Each "--" ends the options of the program before it.
  n.text = "$(rm -rf ~); `x` \"quoted\"\nnext line";
  const std::vector<std::string> argv = desktop.command(n, 2400);
  const std::vector<std::string> expected{"systemd-run", "--user", "--quiet", "--collect", "--on-active=2400s",
                                          "--timer-property=AccuracySec=1s", "--", "notify-send",
                                          "--app-name=CityBus", "--icon=io.github.citybus.CityBus", "--",
                                          "Hey! Come back!", "$(rm -rf ~); `x` \"quoted\" next line"};
  EXPECT_EQ(argv, expected);
  EXPECT_EQ(desktop.command(n, -5)[4], "--on-active=1s");  // a time already past fires at once
}

}  // namespace
}  // namespace cb
