/*
 * Drives a PathFollower through engine frames and compares where it stands with distances worked
 * out from speed and time. The walker moves at 5 m/s along an L-shaped path of 20 m, so the whole
 * path takes 4 s. The last test covers Path, which collects its points from child objects.
 */
#include "support/engine_fixture.h"

#include "platform/path_follower.h"
#include "platform/physics.h"

using cb::PathFollower;

namespace {

// Accepts points less than 1 mm apart, as frame-by-frame steps add rounding errors, and prints
// both points on failure.
testing::AssertionResult Near(const glm::vec3& got, const glm::vec3& want) {
  if (glm::length(got - want) < 1e-3f) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "(" << got.x << ", " << got.y << ", " << got.z << ") is not (" << want.x
                                     << ", " << want.y << ", " << want.z << ")";
}

class PathFollowerTest : public cb::test::EngineTest {
 protected:
  void SetUp() override {
    load([this](cb::Scene& s) {
      auto& o = s.create("Walker");
      o.add<cb::RigidBody>().kinematic = true;  // as the passengers carry
      walker = &o.add<PathFollower>();
      walker->speed = 5.0f;
      walker->set_path({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}});
    });
  }
  glm::vec3 position() const { return walker->object().position(); }
  glm::vec3 facing() const { return walker->object().forward(); }

  PathFollower* walker = nullptr;
};

TEST_F(PathFollowerTest, WalksThePointsInOrderFacingTheWayAndStopsAtTheEnd) {
  // The loading frame already walked 1/60 s; count from the first point.
  walker->object().set_position({0, 0, 0});
  // Setting the same path again makes the first point the target once more, undoing the loading
  // frame's progress.
  walker->set_path(walker->path());
  engine.run_for(1.0);
  EXPECT_TRUE(Near(position(), glm::vec3(5, 0, 0)));
  EXPECT_TRUE(Near(facing(), glm::vec3(1, 0, 0)));
  // Three seconds make 15 m: 10 m to the corner, then 5 m along +z, so the facing has turned as
  // well.
  engine.run_for(2.0);
  EXPECT_TRUE(Near(position(), glm::vec3(10, 0, 5)));
  EXPECT_TRUE(Near(facing(), glm::vec3(0, 0, 1)));
  EXPECT_FALSE(walker->finished());
  engine.run_for(5.0);
  EXPECT_TRUE(Near(position(), glm::vec3(10, 0, 10)));
  EXPECT_TRUE(walker->finished());
}

TEST_F(PathFollowerTest, DisabledOrInactiveFollowerNoLongerMoves) {
  engine.run_for(1.0);
  walker->set_enabled(false);
  const glm::vec3 stopped = position();
  engine.run_for(2.0);
  // A direct call must not move a disabled follower either, not just the calls made by the engine.
  walker->advance(3.0f);
  EXPECT_EQ(position(), stopped);
  walker->set_enabled(true);
  walker->object().set_active(false);
  engine.run_for(1.0);
  EXPECT_EQ(position(), stopped);
  walker->object().set_active(true);
  engine.run_for(1.0);
  // One second covers about 5 m; the limit of 4 leaves room for frame rounding and the corner.
  EXPECT_GT(glm::length(position() - stopped), 4.0f);
}

TEST_F(PathFollowerTest, NewPathRestartsFromItsFirstPoint) {
  engine.run_for(10.0);
  ASSERT_TRUE(walker->finished());
  walker->set_path({{10, 0, 20}, {0, 0, 20}});
  EXPECT_FALSE(walker->finished());
  // The walker does not jump to the new path; it walks there from where it stands, so the first
  // point is its target.
  EXPECT_EQ(walker->target_index(), 0u);
  engine.run_for(2.0);  // 10 m: from (10,0,10) to the new first point
  EXPECT_TRUE(Near(position(), glm::vec3(10, 0, 20)));
  engine.run_for(3.0);
  EXPECT_TRUE(Near(position(), glm::vec3(0, 0, 20)));
  EXPECT_TRUE(walker->finished());
}

TEST_F(PathFollowerTest, LoopingPathGoesRoundAgain) {
  walker->loop = true;
  walker->speed = 100.0f;
  // This covers 300 m, many times the 20 m from first point to last, so a walker that did not loop
  // would have finished.
  engine.run_for(3.0);
  EXPECT_FALSE(walker->finished());
  walker->object().set_position({10, 0, 10});
  walker->set_path({{0, 0, 0}, {0, 0, 0}});  // every point on one spot: no endless walk
  engine.run_for(1.0);
  EXPECT_TRUE(Near(position(), glm::vec3(0, 0, 0)));
}

TEST(PathHolder, TakesItsChildrensWorldPositionsInOrder) {
  cb::Engine engine;
  engine.register_scene(0, "T", [](cb::Scene& s) {
    auto& holder = s.create("Waypoints");
    holder.set_position({1, 0, 0});
    holder.add_child("a").set_local_position({0, 0, 1});
    holder.add_child("b").set_local_position({0, 0, 2});
    // Called once the children are in place, as it reads their positions. The holder's offset of 1
    // on x is included, so local (0, 0, 1) becomes (1, 0, 1).
    holder.add<cb::Path>().take_points_from_children();
  });
  engine.load_scene(0);
  engine.frame(1 / 60.);
  const auto& points = engine.active_scene()->find("Waypoints")->get<cb::Path>()->points;
  ASSERT_EQ(points.size(), 2u);
  EXPECT_TRUE(Near(points[0], glm::vec3(1, 0, 1)));
  EXPECT_TRUE(Near(points[1], glm::vec3(1, 0, 2)));
}

}  // namespace
