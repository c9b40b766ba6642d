/*
 * Feeds a frame-time collector one known set of samples and checks its median, percentiles and
 * report line.
 */
#include "app/window/frame_times.h"

#include <gtest/gtest.h>

namespace cb::app {
namespace {

TEST(FrameTimes, MedianAndNinetyFifthPercentileByNearestRank) {
  FrameTimes t;
  EXPECT_EQ(t.median(), 0.0);
  // Samples arrive in descending order, so arrival order cannot pass for rank.
  for (int i = 100; i >= 1; --i) t.add(i);
  EXPECT_EQ(t.median(), 50.0);
  EXPECT_EQ(t.percentile(0.95), 95.0);
  EXPECT_EQ(t.percentile(1.0), 100.0);
  EXPECT_EQ(t.percentile(0.0), 1.0);
  EXPECT_EQ(t.report("frame time"), "frame time over 100 frames: median 50.0 ms, 95th percentile 95.0 ms");
}

}  // namespace
}  // namespace cb::app
