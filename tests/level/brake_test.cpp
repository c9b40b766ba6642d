/*
 * Presses and releases the brake pedal over four buses and checks that only the one chosen in the
 * menu gets the new drag and brake lights.
 */
#include "support/engine_fixture.h"

#include "level/brake.h"
#include "menu/main_menu.h"
#include "platform/physics.h"

using cb::test::EngineTest;

namespace {

class BrakeTest : public EngineTest {
 protected:
  cb::brake* pedal = nullptr;

  void SetUp() override {
    cb::MainMenu::carNumber = 2;
    load([this](cb::Scene& s) {
      pedal = &s.create("BrakePedal").add<cb::brake>();
      for (int b = 0; b < 4; ++b) {
        auto& bus = s.create("Bus" + std::to_string(b));
        // Differs from both the pressed 0.8 and the released 0.01, so an untouched bus is easy to
        // tell.
        bus.add<cb::RigidBody>().drag = 2.5f;
        pedal->Car.push_back(&bus);
        pedal->BrakeLights.push_back(&bus.add_child("BrakeLights", false));
      }
    });
  }
  float drag(int bus) { return pedal->Car[bus]->get<cb::RigidBody>()->drag; }
  bool lights(int bus) { return pedal->BrakeLights[bus]->active_self(); }
};

TEST_F(BrakeTest, PressedHoldsTheSelectedBusAndLightsItsBrakeLights) {
  pedal->BrakeStart();
  EXPECT_EQ(drag(2), 0.8f);
  EXPECT_TRUE(lights(2));
  EXPECT_EQ(drag(1), 2.5f);
  EXPECT_FALSE(lights(1));
}

TEST_F(BrakeTest, ReleasedFreesTheBusWhateverTheDragWasBefore) {
  pedal->BrakeStart();
  pedal->BrakeEnd();
  EXPECT_EQ(drag(2), 0.01f);
  EXPECT_FALSE(lights(2));
  pedal->Car[3]->get<cb::RigidBody>()->drag = 2.5f;
  // Release acts on the bus selected at that moment and needs no earlier press.
  cb::MainMenu::carNumber = 3;
  pedal->BrakeEnd();
  EXPECT_EQ(drag(3), 0.01f);
}

}  // namespace
