// One whole mode-one level loop through the real engine: arrive at the bay, open the doors, the
// conductor walks out, the passengers walk to their seats, the bus drives on to the finish, the
// drop-off, and the completion screen.

#include "passengers/stop_scene.h"
#include "state/saved_keys.h"

#include <gtest/gtest.h>

#include <string>

namespace cb {
namespace {

class StopSequenceTest : public test::StopSceneTest {
 protected:
  void SetUp() override {
    StopSceneTest::SetUp();
    scene.seats = {"Girl_11", "Man_22", "Man_33"};
    scene.lvlCount[0] = 3;
    start();
  }
};

TEST_F(StopSequenceTest, PicksUpAtTheBayAndDropsOffAtTheFinish) {
  GameObject& bus = *scene.bus[0];
  bus.set_position(test::StopScene::kBay);
  engine.run_for(0.1);
  ASSERT_TRUE(active("DoorOpenBtn"));

  scene.game->BusDoorButton();
  engine.run_for(5.6);
  EXPECT_TRUE(PlayerScript::Move);
  EXPECT_TRUE(active("Conductordummy"));

  engine.run_for(8.0);  // about 6 m to walk at 1.5 m/s
  for (const std::string& name : scene.seats) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(active(name));
    EXPECT_TRUE(active(name + " Seated"));
  }
  EXPECT_EQ(SitChar::Count, 0);
  EXPECT_FALSE(PlayerScript::Move);
  EXPECT_TRUE(active("ControlerButtons"));
  EXPECT_TRUE(active("BusConductor"));
  EXPECT_FALSE(active("Conductordummy"));
  EXPECT_FLOAT_EQ(bus.get<RigidBody>()->drag, 0.01f);
  EXPECT_EQ(scene.stop->Safejorney->play_count(), 1u);

  bus.set_position(test::StopScene::kFinish);
  engine.run_for(0.1);
  EXPECT_EQ(engine.store().GetInt(keys::coins), 5000);
  ASSERT_TRUE(active("DoorOpenBtn"));
  scene.game->BusDoorButton();
  engine.run_for(5.6);
  EXPECT_TRUE(active("Drop1_3"));
  EXPECT_FALSE(active("Drop1_4"));
  EXPECT_FALSE(active("CompletePanel"));
  engine.run_for(5.9);
  EXPECT_TRUE(active("CompletePanel"));
}

}  // namespace
}  // namespace cb
