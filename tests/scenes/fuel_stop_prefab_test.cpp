// The fuel stop and the fuel screens as the scene builds them: the fuel button at the stop, the
// panel's purchases and its gauge, and the driving gauge opening the panel at low fuel.
#include "level/level_scene.h"

#include "level/dummy_fuelbar.h"
#include "level/fuelbar.h"
#include "level/tool_plaza_controller.h"
#include "scenes/fuel_stop_prefab.h"
#include "scenes/palette.h"
#include "scenes/toll_plaza_prefab.h"
#include "state/saved_keys.h"
#include "support/must.h"

using cb::test::LevelSceneTest;

namespace {

const glm::vec3 kStop{0.0f, 0.0f, 80.0f};  // the stop's centre on a road along +z

class FuelStopPrefabTest : public LevelSceneTest {
 protected:
  cb::scenes::Palette palette;
  cb::scenes::FuelScreens screens;

  // The scene hook and the saved coins must be in place before start_level, which builds the
  // level. Each test then begins with 500 coins and the bus facing +z at z = 0, 80 m short of the
  // stop's centre.
  void SetUp() override {
    LevelSceneTest::SetUp();
    customise = [this](cb::Scene& s, cb::Gameplay& g) {
      auto& canvas = s.create("Canvas");
      screens = cb::scenes::build_fuel_screens(canvas, *g.DrivingCanvas, g);
      // The toll controller is handed the fuel button, so the fuel screens have to be built first.
      cb::scenes::add_toll_controller(*g.Bus[0], cb::scenes::build_toll_screens(canvas, g), screens.button);
      g.Bus[0]->add<cb::BoxCollider>().size = {2.5f, 3.0f, 10.0f};
      cb::scenes::RouteSpot spot;
      spot.position = kStop;
      cb::scenes::build_fuel_stop(s.create("Level"), spot, palette);
    };
    engine.store().SetInt(cb::keys::coins, 500);
    start_level();
    bus().set_rotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    park_at(0.0f);
  }
  cb::GameObject& bus() { return cb::test::must(game().Bus.at(0), "bus 0"); }
  // Moves the bus directly and steps three frames, so that whatever depends on its position can
  // react before the test looks.
  void park_at(float z) {
    bus().set_position({0.0f, 0.0f, z});
    engine.run_frames(3);
  }
  // False when the object is absent, has no Button, or its click returns false; an absent object
  // is also reported by name.
  bool press(const char* name) {
    cb::GameObject* o = engine.active_scene()->find(name);
    EXPECT_NE(o, nullptr) << name;
    return o && o->get<cb::Button>() && o->get<cb::Button>()->click();
  }
  // The name must exist in the scene, because the result of find is used directly. Inactive
  // objects are found too, so a hidden panel can be asked about.
  bool shown(const char* name) { return engine.active_scene()->find(name)->active_in_hierarchy(); }
};

TEST_F(FuelStopPrefabTest, AtTheStopTheFuelButtonOpensThePanelAndTheBusFillsUp) {
  EXPECT_FALSE(shown("FuelPanelActive"));
  park_at(kStop.z);
  EXPECT_TRUE(shown("FuelPanelActive"));
  cb::fuelbar::health = 40.0f;
  EXPECT_TRUE(press("FuelPanelActive"));
  EXPECT_TRUE(shown("Fuelpanel"));
  EXPECT_FALSE(shown("DrivingCanvas"));
  EXPECT_EQ(body(0).drag, 2.5f);

  // The 500 coins from SetUp pay for a full tank: 40 becomes 100 and the balance drops to 0, which
  // is why the next purchase is turned down.
  EXPECT_TRUE(press("Fuel500"));
  EXPECT_EQ(cb::fuelbar::health, 100.0f);
  EXPECT_EQ(engine.store().GetInt(cb::keys::coins), 0);
  // The tank value changes with the click, but the gauge is checked only after 80 frames.
  engine.run_frames(80);
  EXPECT_FALSE(cb::Gameplay::full);
  EXPECT_GE(screens.panel_gauge->fill(), 1.0f);

  EXPECT_TRUE(press("Fuel100"));
  EXPECT_TRUE(shown("FuelNoCoins"));
  EXPECT_TRUE(press("FuelNoCoinsOk"));
  EXPECT_FALSE(shown("FuelNoCoins"));

  EXPECT_TRUE(press("FuelPanelClose"));
  EXPECT_FALSE(shown("Fuelpanel"));
  EXPECT_TRUE(shown("DrivingCanvas"));
  EXPECT_EQ(body(0).drag, 0.01f);
  // One whole stop length past the centre puts the bus outside the stop, so the button goes away
  // again.
  park_at(kStop.z + cb::scenes::kFuelStopLength);
  EXPECT_FALSE(shown("FuelPanelActive"));
}

TEST_F(FuelStopPrefabTest, TheDrivingGaugeOpensThePanelAtLowFuelAndAVideoFillsTheTank) {
  // Walks up the parents until it meets DrivingCanvas or runs out; null at the end means the gauge
  // hangs elsewhere.
  const cb::GameObject* holder = screens.gauge->object().parent();
  while (holder && holder != game().DrivingCanvas) holder = holder->parent();
  EXPECT_EQ(holder, game().DrivingCanvas) << "the gauge is part of the driving HUD";
  cb::fuelbar::health = 5.0f;
  engine.frame(1.0 / 60);
  EXPECT_TRUE(shown("Fuelpanel"));
  EXPECT_TRUE(press("ShowRewarded1"));
  EXPECT_TRUE(cb::ToolPlazaController::justfuel);
  // The click has set justfuel; with FuelAd set as well, the next frame fills the tank and clears
  // justfuel.
  cb::ToolPlazaController::FuelAd = true;  // the video has been watched
  engine.frame(1.0 / 60);
  EXPECT_EQ(cb::fuelbar::health, 100.0f);
  EXPECT_FALSE(cb::ToolPlazaController::justfuel);
}

TEST_F(FuelStopPrefabTest, EveryPanelButtonCallsTheOperationItIsNamedAfter) {
  EXPECT_EQ(game().Fuelpanel, screens.panel);
  EXPECT_EQ(game().nocoins, screens.nocoins);
  for (const char* op : {"FuelPanelActive", "Fuel100", "Fuel300", "Fuel500", "ShowRewarded1", "FuelPanelClose"})
    EXPECT_EQ(engine.active_scene()->find(op)->get<cb::Button>()->operation(), op);
}

}  // namespace
