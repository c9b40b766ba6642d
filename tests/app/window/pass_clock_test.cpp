/*
 * Feeds three frames of two passes to a PassClock and expects one line per pass, in first-seen
 * order, with medians: wall times 3, 1 and 2 give 2.00.
 */
#include "app/window/pass_clock.h"

#include <gtest/gtest.h>

namespace cb::app {
namespace {

TEST(PassClock, ReportsEachPassInTheOrderFirstSeen) {
  PassClock clock;
  for (double ms : {3.0, 1.0, 2.0}) {
    clock.add("opaque meshes", ms, ms * 2.0);
    clock.add("sky", ms / 2.0, ms);
  }
  const std::vector<std::string> lines = clock.report();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "pass opaque meshes over 3 frames: median 2.00 ms wall, 4.00 ms cpu");
  EXPECT_EQ(lines[1], "pass sky over 3 frames: median 1.00 ms wall, 2.00 ms cpu");
}

}  // namespace
}  // namespace cb::app
