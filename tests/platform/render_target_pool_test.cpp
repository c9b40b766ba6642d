// Temporary targets: handed out again to a request of the same size and format, never to another,
// and destroyed once nobody asked for them for a few frames.

#include "platform/render_target_pool.h"

#include <gtest/gtest.h>

#include <set>

namespace cb {
namespace {

class Pool : public ::testing::Test {
 protected:
  // Before the pool: it gives its targets back when it goes.
  unsigned next = 1;
  int live = 0;
  std::set<unsigned> destroyed;
  RenderTargetPool pool{[this](const TargetDesc&) {
                          ++live;
                          return next++;
                        },
                        [this](unsigned handle) {
                          --live;
                          destroyed.insert(handle);
                        }};
};

TEST_F(Pool, AGivenBackTargetServesTheNextRequestOfItsKind) {
  const TargetDesc half{640, 360, false, TargetFormat::Rgba8};
  const unsigned a = pool.acquire(half);
  const unsigned b = pool.acquire(half);
  EXPECT_NE(a, b) << "two at once are two targets";
  EXPECT_TRUE(pool.release(a));
  EXPECT_EQ(pool.acquire(half), a);
  EXPECT_EQ(pool.created(), 2);
}

TEST_F(Pool, TargetsOfAnotherSizeFormatOrDepthAreNotShared) {
  const TargetDesc half{640, 360, false, TargetFormat::Rgba8};
  pool.release(pool.acquire(half));
  for (const TargetDesc other : {TargetDesc{641, 360, false, TargetFormat::Rgba8},
                                 TargetDesc{640, 360, true, TargetFormat::Rgba8},
                                 TargetDesc{640, 360, false, TargetFormat::Rgba16F}})
    pool.acquire(other);
  EXPECT_EQ(pool.created(), 4);
}

TEST_F(Pool, UnusedTargetsGoAfterAFewFrames) {
  const unsigned a = pool.acquire({320, 180, false, TargetFormat::Rgba8});
  const unsigned kept = pool.acquire({1280, 720, false, TargetFormat::Rgba8});
  pool.release(a);
  for (int f = 0; f < RenderTargetPool::kIdleFrames; ++f) pool.end_frame();
  EXPECT_TRUE(destroyed.empty()) << "still within its idle frames";
  pool.end_frame();
  EXPECT_EQ(destroyed, std::set<unsigned>{a});
  EXPECT_EQ(pool.held(), 1u) << "the target still out stays";
  EXPECT_FALSE(pool.release(a)) << "a destroyed target is no longer out";
  EXPECT_TRUE(pool.release(kept));
  EXPECT_FALSE(pool.release(kept)) << "given back twice";
  pool.clear();
  EXPECT_EQ(live, 0);
}

}  // namespace
}  // namespace cb
