/*
 * Presses the dashboard's neutral and stop buttons and checks what reaches the vehicle through the
 * static hooks. Neutral hides the first sprite before it calls its hook, and each button calls
 * only its own hook. Both must also cope with unset hooks and an empty sprite list.
 */
#include "support/engine_fixture.h"

#include "platform/dashboard.h"
#include "platform/vehicle_hooks.h"

using cb::Dashboard;
using cb::VehicleHooks;

namespace {

class DashboardTest : public cb::test::EngineTest {
 protected:
  void SetUp() override {
    load([this](cb::Scene& s) {
      auto& panel = s.create("Dashboard");
      dash = &panel.add<Dashboard>();
      dash->spritess = {&panel.add_child("Neutral"), &panel.add_child("Drive")};
    });
  }
  Dashboard* dash = nullptr;
};

TEST_F(DashboardTest, NeutralHidesTheFirstSpriteThenCallsItsHook) {
  std::vector<bool> sprite_shown_in_hook;
  int stops = 0;
  // Samples the sprite from inside the hook, since a check after the call could not tell which
  // came first.
  VehicleHooks::neutral_pressed = [&] { sprite_shown_in_hook.push_back(dash->spritess[0]->active_self()); };
  VehicleHooks::stop_pressed = [&] { ++stops; };
  dash->neutral();
  EXPECT_EQ(sprite_shown_in_hook, std::vector<bool>{false});
  EXPECT_TRUE(dash->spritess[1]->active_self());
  EXPECT_EQ(stops, 0);
  dash->stop();
  EXPECT_EQ(stops, 1);
  EXPECT_EQ(sprite_shown_in_hook.size(), 1u);
}

TEST_F(DashboardTest, WithoutHooksOrSpritesTheButtonsAreHarmless) {
  dash->neutral();
  dash->stop();
  EXPECT_FALSE(dash->spritess[0]->active_self());
  dash->spritess.clear();
  dash->neutral();
}

}  // namespace
