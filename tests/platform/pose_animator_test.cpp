/*
 * Puts an Animator holding boolean flags and a PoseAnimator that reads them on one object, then
 * steps the engine and checks the result. Input goes in through set_bool; the outcome is read from
 * state() and from the object's local position. The pose list's first entry is the starting pose,
 * and the order of the transition list settles which one is taken.
 */
#include "support/engine_fixture.h"

#include "platform/animator.h"
#include "platform/pose_animator.h"

namespace cb::test {
namespace {

class PoseAnimatorTest : public EngineTest {
 protected:
  Animator* flags = nullptr;
  PoseAnimator* poses = nullptr;
  GameObject* cam = nullptr;
  void SetUp() override {
    load([this](Scene& s) {
      cam = &s.create("Cam");
      flags = &cam->add<Animator>();
      poses = &cam->add<PoseAnimator>();
      poses->animator = flags;
      poses->poses = {{"Home", {0, 0, 0}, {}}, {"A", {10, 0, 0}, {}}, {"B", {0, 10, 0}, {}}};
      poses->transitions = {{"Home", "goA", "A"}, {"A", "goB", "B"}, {"A", "back", "Home"}, {"B", "back", "Home"}};
      poses->blend_seconds = 0.5f;
    });
  }
};

TEST_F(PoseAnimatorTest, StartsInTheFirstPoseAndBlendsOnAFlagInRealTime) {
  EXPECT_EQ(poses->state(), "Home");
  flags->set_bool("goA", true);
  engine.time().time_scale = 0.0;  // a paused game still glides
  engine.run_for(0.25);
  EXPECT_EQ(poses->state(), "A");
  // 0.25 s is half of the 0.5 s blend, so x lies between 0 and 10; the wide bounds leave the
  // easing curve open.
  EXPECT_GT(cam->local_position().x, 1.0f);
  EXPECT_LT(cam->local_position().x, 9.0f);
  engine.run_for(0.5);
  EXPECT_EQ(cam->local_position(), glm::vec3(10, 0, 0));
}

TEST_F(PoseAnimatorTest, TransitionsAreTriedInOrderFromTheCurrentPoseOnly) {
  flags->set_bool("goB", true);  // not from Home
  engine.run_for(0.1);
  EXPECT_EQ(poses->state(), "Home");
  flags->set_bool("goA", true);
  flags->set_bool("back", true);
  // goA, goB and back are all true now, yet a frame takes one transition: Home to A here, then A
  // to B in the next frame, before the 0.5 s blend is over.
  engine.frame(1.0 / 60);
  EXPECT_EQ(poses->state(), "A");
  engine.frame(1.0 / 60);
  EXPECT_EQ(poses->state(), "B");  // goB comes before back
}

}  // namespace
}  // namespace cb::test
