/*
 * Follows the conductor through a stop: he walks out, is replaced by a standing figure at the door
 * and later returns inside, while a second walker serves the drop-off. Opening the door starts a
 * timed sequence whose steps are handed on through static flags of PlayerScript, and the tests
 * read these flags and the active objects at chosen moments. ConductorMove and ConductorStop are
 * found cleared after he has reacted, while Move stays set.
 */
#include "passengers/conductor.h"

#include "passengers/stop_scene.h"
#include "support/must.h"

#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include <string>

namespace cb {
namespace {

class ConductorTest : public test::StopSceneTest {
 protected:
  void SetUp() override {
    StopSceneTest::SetUp();
    start();
  }
  Animator& animator(const std::string& name) { return test::must(find(name).get<Animator>(), name + "'s animator"); }
  PathFollower& follower(const std::string& name) { return test::must(find(name).get<PathFollower>(), name + "'s path follower"); }
  /// The walker is moving: path follower on, "walk" set, "idle" cleared.
  void expect_walking(const std::string& name, bool walking) {
    EXPECT_EQ(follower(name).enabled(), walking) << name;
    EXPECT_EQ(animator(name).get_bool("walk"), walking) << name;
    EXPECT_EQ(animator(name).get_bool("idle"), !walking) << name;
  }
};

TEST_F(ConductorTest, IsTheInstanceWithItsAnimatorsLookedUp) {
  EXPECT_EQ(Conductor::Instance, scene.conductor_rig);
  // Char belongs to the walker used for boarding and Char1 to the one used for the drop-off.
  EXPECT_EQ(scene.conductor_rig->Char, &animator("BusConductor"));
  EXPECT_EQ(scene.conductor_rig->Char1, &animator("BusConductordrop"));
}

TEST_F(ConductorTest, WalksOutAtTheStopThenStandsAtTheDoorAndReleasesThePassengers) {
  scene.stop->doorOpen();
  engine.run_for(2.6);  // the flag rises at 2.5 s; he reacts in the next frame
  EXPECT_FALSE(PlayerScript::ConductorMove);
  expect_walking("BusConductor", true);
  EXPECT_FALSE(active("BusConductordrop"));
  EXPECT_FALSE(PlayerScript::Move);

  // Now 5.6 s after the door opened: the walk is over and the standing figure has taken the
  // walker's place.
  engine.run_for(3.0);
  EXPECT_FALSE(PlayerScript::ConductorStop);
  EXPECT_TRUE(PlayerScript::Move);
  EXPECT_TRUE(active("Conductordummy"));
  EXPECT_FALSE(active("BusConductor"));
  expect_walking("BusConductor", false);
  GameObject& walker = find("BusConductor");
  GameObject& home = find("ConductorPos");
  // The hidden walker is put back at ConductorPos, so that he is in place when he is shown again.
  EXPECT_TRUE(glm::all(glm::epsilonEqual(walker.position(), home.position(), 1e-4f)));
  // A quaternion and its negative describe the same rotation, so the absolute value of the dot
  // product is compared with 1.
  EXPECT_NEAR(glm::abs(glm::dot(walker.rotation(), home.rotation())), 1.0f, 1e-4f);

  // Boarding done: back inside the bus.
  scene.conductor_rig->Conductorchange();
  EXPECT_FALSE(active("Conductordummy"));
  EXPECT_TRUE(active("BusConductor"));
}

TEST_F(ConductorTest, DropOffAtTimeScaleZeroCompletesTheDoorsButHoldsTheCompletionScreen) {
  // With this set and the Finish zone entered, the same doorOpen() sends out BusConductordrop
  // instead of BusConductor.
  scene.stop->boarded = true;  // the passengers are aboard
  enter("Finish");
  scene.stop->doorOpen();
  engine.time().time_scale = 0.0;
  engine.run_for(2.6);
  EXPECT_FALSE(active("BusConductor"));
  EXPECT_TRUE(active("BusConductordrop"));
  expect_walking("BusConductordrop", true);

  engine.run_for(3.0);  // 5.6 s after the door opened, all in real time
  EXPECT_FALSE(active("BusConductordrop"));
  expect_walking("BusConductordrop", false);
  EXPECT_TRUE(active("Conductordummy"));
  EXPECT_TRUE(PlayerScript::Move);  // stays set: the drop-off passengers walk away
  EXPECT_FALSE(PlayerScript::complete);
  EXPECT_FALSE(active("sitchar"));
  EXPECT_TRUE(active("Drop1_1"));
  EXPECT_TRUE(active("Drop1_3"));
  EXPECT_FALSE(active("Drop1_4"));

  // Thirty real seconds pass without the completion screen, so its wait does not advance at time
  // scale zero, unlike the door sequence.
  engine.run_for(30.0);
  EXPECT_FALSE(active("CompletePanel"));
  expect_completion_screen_after_six_seconds();
}

TEST_F(ConductorTest, InstanceIsClearedWhenItsSceneGoes) {
  // A scene without a conductor, so no new one can take over Instance and hide a pointer left from
  // the old scene.
  engine.register_scene(1, "Empty", [](Scene&) {});
  engine.load_scene(1);
  engine.frame(1.0 / 60);
  EXPECT_EQ(Conductor::Instance, nullptr);
}

}  // namespace
}  // namespace cb
