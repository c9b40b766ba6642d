#include "passengers/sit_char.h"

#include "passengers/stop_scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace cb {
namespace {

class SitCharTest : public test::StopSceneTest {
 protected:
  void SetUp() override {
    StopSceneTest::SetUp();
    scene.seats = {"Girl_11", "Man_22", "Man_33", "Man_44", "Man_55", "Bob"};
    scene.lvlCount[0] = 4;
  }
  void start() {
    StopSceneTest::start();
    find("charpick").set_active(true);  // the doors are open: passengers wait to board
  }
  /// Passenger `passenger` walks into the seat trigger `seat`.
  void walk_in(const std::string& passenger, const std::string& seat) {
    find(seat).get<SitChar>()->on_trigger_enter(*find(passenger).get<BoxCollider>());
  }
  void sit(const std::string& name) { walk_in(name, name + " Tri"); }
  bool seat_free(const std::string& name) { return find(name + " Tri").get<BoxCollider>()->enabled(); }
  std::uint64_t boardings_ended() { return scene.stop->Safejorney->play_count(); }
};

TEST_F(SitCharTest, OnlyThePassengerOfTheSeatsOwnNameSits) {
  struct Case {
    const char* passenger;
    const char* seat;
  };
  const Case cases[] = {
      {"Man_22", "Man_33 Tri"},
      {"Man_33", "Man_22 Tri"},
      {"Bob", "Bob Tri"},  // not a passenger of the game
  };
  start();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.passenger) + " into " + c.seat);
    walk_in(c.passenger, c.seat);
    EXPECT_EQ(SitChar::Count, 0);
    EXPECT_TRUE(find(c.seat).get<BoxCollider>()->enabled());
    EXPECT_TRUE(active(c.passenger));
    EXPECT_FALSE(find(c.seat).child(0)->active_in_hierarchy());
  }
}

TEST_F(SitCharTest, EveryPassengerOfTheGameHasASeatOfItsName) {
  scene.seats.assign(SitChar::kPassengers.begin(), SitChar::kPassengers.end());
  scene.lvlCount[0] = 100;
  start();
  int seated = 0;
  for (std::string_view name : SitChar::kPassengers) {
    const std::string n(name);
    SCOPED_TRACE(n);
    sit(n);
    EXPECT_EQ(SitChar::Count, ++seated);
    EXPECT_FALSE(active(n));
    EXPECT_TRUE(active(n + " Seated"));
    EXPECT_FALSE(seat_free(n));
  }
}

TEST_F(SitCharTest, ATakenSeatCountsOnlyOnce) {
  start();
  sit("Man_22");
  sit("Man_22");  // a second event of the same step, or a stale one
  EXPECT_EQ(SitChar::Count, 1);
}

TEST_F(SitCharTest, TheTargetPassengerEndsTheBoardingOnceAndTheNextCountStartsAtOne) {
  start();
  PlayerScript::Move = true;
  for (const char* name : {"Girl_11", "Man_22", "Man_33"}) sit(name);
  EXPECT_EQ(SitChar::Count, 3);
  EXPECT_EQ(boardings_ended(), 0u);
  EXPECT_TRUE(PlayerScript::Move);

  sit("Man_44");
  EXPECT_EQ(SitChar::Count, 0);
  EXPECT_EQ(boardings_ended(), 1u);
  EXPECT_FALSE(PlayerScript::Move);

  sit("Man_55");
  EXPECT_EQ(SitChar::Count, 1);
  EXPECT_EQ(boardings_ended(), 1u);
}

// Passengers seated before a restart must not count towards the next boarding: it would end with
// passengers still walking.
TEST_F(SitCharTest, ARestartBoardsFromZero) {
  start();
  sit("Girl_11");
  sit("Man_22");
  engine.load_scene(0);
  engine.frame(1.0 / 60);
  find("charpick").set_active(true);
  EXPECT_EQ(SitChar::Count, 0);
  sit("Man_33");
  sit("Man_44");
  sit("Girl_11");
  EXPECT_EQ(boardings_ended(), 0u);
  sit("Man_22");  // the fourth of this boarding
  EXPECT_EQ(boardings_ended(), 1u);
  EXPECT_EQ(SitChar::Count, 0);
}

}  // namespace
}  // namespace cb
