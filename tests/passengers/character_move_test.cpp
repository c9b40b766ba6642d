/*
 * Checks a waiting passenger who takes the path to the chosen bus at the start and walks it once
 * the static PlayerScript::Move is true. The path follower moves the object while the animator on
 * its child figure shows the walk, so both are checked. MainMenu::carNumber must be set before
 * start(), because the path is picked then.
 */
#include "passengers/character_move.h"

#include "menu/main_menu.h"
#include "passengers/player_script.h"
#include "platform/animator.h"
#include "platform/object.h"
#include "platform/path_follower.h"
#include "support/engine_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace cb {
namespace {

class CharacterMoveTest : public test::EngineTest {
 protected:
  CharacterMove* walker = nullptr;
  PathFollower* follower = nullptr;
  Animator* figure = nullptr;

  void SetUp() override {
    // A static value, which could otherwise still hold the bus of an earlier test.
    MainMenu::carNumber = 0;
  }
  /// A waiting passenger with one path to the door of each of the four buses.
  void start() {
    load([this](Scene& s) {
      GameObject& passenger = s.create("Girl_11");
      follower = &passenger.add<PathFollower>();
      // Off at first, since an enabled follower could move the passenger before the release.
      follower->set_enabled(false);
      walker = &passenger.add<CharacterMove>();
      GameObject& body = passenger.add_child("Figure");
      figure = &body.add<Animator>();
      walker->Character = &body;
      walker->VM = follower;
      // The path for a bus ends at x = (bus + 1) * 10, so bus 2 ends at 30 and no two paths
      // compare equal.
      for (int bus = 0; bus < 4; ++bus)
        walker->BuswaypointsHolder.push_back({{0, 0, 0}, {static_cast<float>(bus + 1) * 10.0f, 0, 0}});
    });
  }
  glm::vec3 position() const { return walker->object().position(); }
};

TEST_F(CharacterMoveTest, StartTakesTheFiguresAnimatorAndThePathToTheSelectedBus) {
  for (int bus = 0; bus < 4; ++bus) {
    SCOPED_TRACE("bus " + std::to_string(bus));
    MainMenu::carNumber = bus;
    start();
    EXPECT_EQ(walker->Char, figure);
    EXPECT_EQ(follower->path(), walker->BuswaypointsHolder[static_cast<std::size_t>(bus)]);
  }
}

TEST_F(CharacterMoveTest, WalksOnceReleasedAndKeepsWalking) {
  start();
  engine.run_for(1.0);
  EXPECT_FALSE(follower->enabled());
  EXPECT_FALSE(figure->get_bool("walk"));
  EXPECT_EQ(position(), glm::vec3(0.0f));

  PlayerScript::Move = true;
  engine.run_for(1.0);
  EXPECT_TRUE(follower->enabled());
  EXPECT_TRUE(figure->get_bool("walk"));
  const float walked = position().x;
  EXPECT_GT(walked, 0.0f);

  // Clearing the flag must not halt a passenger who has already set out.
  PlayerScript::Move = false;
  engine.run_for(1.0);
  EXPECT_TRUE(follower->enabled());
  EXPECT_GT(position().x, walked);
}

}  // namespace
}  // namespace cb
