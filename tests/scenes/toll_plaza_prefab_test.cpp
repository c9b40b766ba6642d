// The toll plaza as the scene builds it: a bus driven down the lane is held at the booth, the
// toll panel's buttons pay or wait for a video, and the bus drives on through the lane.
#include "level/level_scene.h"

#include "level/tool_plaza_controller.h"
#include "scenes/fuel_stop_prefab.h"
#include "scenes/palette.h"
#include "scenes/toll_plaza_prefab.h"
#include "state/saved_keys.h"
#include "support/must.h"

#include <string>

using cb::test::LevelSceneTest;

namespace {

// The plaza's barrier stands at x = 60 on a road along +x; the bus is 10 m long.
const glm::vec3 kBarrier{60.0f, 0.0f, 20.0f};
constexpr float kHalfBus = 5.0f;

class TollPlazaPrefabTest : public LevelSceneTest {
 protected:
  cb::scenes::Palette palette;
  cb::scenes::TollPlazaParts plaza;
  cb::scenes::TollScreens screens;

  void SetUp() override {
    LevelSceneTest::SetUp();
    customise = [this](cb::Scene& s, cb::Gameplay& g) {
      auto& canvas = s.create("Canvas");
      screens = cb::scenes::build_toll_screens(canvas, g);
      const auto fuel = cb::scenes::build_fuel_screens(canvas, *g.DrivingCanvas, g);
      cb::scenes::add_toll_controller(*g.Bus[0], screens, fuel.button);
      g.Bus[0]->add<cb::BoxCollider>().size = {2.5f, 3.0f, 2.0f * kHalfBus};
      cb::scenes::RouteSpot spot;
      spot.position = kBarrier;
      spot.direction = {1.0f, 0.0f, 0.0f};
      plaza = cb::scenes::build_toll_plaza(s.create("Level"), spot, palette);
    };
    engine.store().SetInt(cb::keys::coins, 0);
    start_level();
    bus().set_rotation(cb::scenes::heading_rotation(90.0f));
  }
  cb::GameObject& bus() { return cb::test::must(game().Bus.at(0), "bus 0"); }
  bool held() { return body(0).kinematic; }
  /// Drives the bus's centre along the road in half-metre steps up to `x`, stopping if it is held.
  float drive_to(float x, float across = 0.0f) {
    float at = bus().position().x;
    while (at < x && !held()) {
      at = std::min(x, at + 0.5f);
      bus().set_position({at, 0.0f, kBarrier.z + across});
      engine.frame(1.0 / 50);
    }
    return at;
  }
  bool press(const char* name) {
    cb::GameObject* o = engine.active_scene()->find(name);
    EXPECT_NE(o, nullptr) << name;
    return o && o->get<cb::Button>() && o->get<cb::Button>()->click();
  }
  bool shown(const char* name) { return engine.active_scene()->find(name)->active_in_hierarchy(); }
};

TEST_F(TollPlazaPrefabTest, TheBusIsHeldWithItsNoseJustBeforeTheBarrierAndPaysToDriveOn) {
  engine.store().SetInt(cb::keys::coins, 700);
  const float nose = drive_to(kBarrier.x + 40.0f) + kHalfBus;
  ASSERT_TRUE(held());
  EXPECT_GE(nose, kBarrier.x + cb::scenes::kTollStopLine - 0.5f);
  EXPECT_LE(nose, kBarrier.x);
  EXPECT_TRUE(shown("Toolpanel"));

  EXPECT_TRUE(press("Plazacoins"));
  EXPECT_EQ(engine.store().GetInt(cb::keys::coins), 200);
  EXPECT_FALSE(held());
  EXPECT_TRUE(plaza.barrier->enabled());
  EXPECT_FALSE(shown("Toolpanel"));

  drive_to(kBarrier.x + cb::scenes::kTollLaneAfter + kHalfBus + 2.0f);
  EXPECT_FALSE(held());
  EXPECT_FALSE(plaza.stop->get<cb::BoxCollider>()->enabled());
}

TEST_F(TollPlazaPrefabTest, WithoutCoinsThePanelExplainsAndAVideoLetsTheBusThrough) {
  drive_to(kBarrier.x);
  ASSERT_TRUE(held());
  EXPECT_TRUE(press("Plazacoins"));
  EXPECT_TRUE(shown("TollNoCoins"));
  EXPECT_TRUE(held());
  EXPECT_TRUE(press("TollNoCoinsOk"));
  EXPECT_FALSE(shown("TollNoCoins"));

  EXPECT_TRUE(press("ShowRewarded"));
  EXPECT_FALSE(cb::ToolPlazaController::justfuel);
  cb::ToolPlazaController::ToolAd = true;  // the video has been watched
  engine.frame(1.0 / 50);
  EXPECT_FALSE(held());
  EXPECT_TRUE(plaza.barrier->enabled());
  EXPECT_EQ(engine.store().GetInt(cb::keys::coins), 0);
}

// The panel is the only way to pay: it has no close button, so it stays while the toll is due.
TEST_F(TollPlazaPrefabTest, TheTollPanelCannotBeClosedWhileTheBusIsHeld) {
  drive_to(kBarrier.x);
  ASSERT_TRUE(held());
  EXPECT_EQ(engine.active_scene()->find("ToolpanelClose"), nullptr);
  EXPECT_TRUE(shown("Toolpanel"));
  EXPECT_TRUE(held());
}

// A lane change, the pavements or the verge: every way past the booth holds the bus before the
// barrier line.
TEST_F(TollPlazaPrefabTest, EveryWayPastTheBoothHoldsTheBus) {
  const struct {
    const char* way;
    float across;  // metres from the bus's lane centre, across the road
  } ways[] = {{"oncoming lane", 3.5f}, {"far pavement", 7.0f}, {"near pavement", -3.4f},
              {"verge", -12.0f}, {"far out in the field", 80.0f}};
  for (const auto& w : ways) {
    SCOPED_TRACE(w.way);
    start_level();
    bus().set_rotation(cb::scenes::heading_rotation(90.0f));
    bus().set_position({kBarrier.x - 40.0f, 0.0f, kBarrier.z + w.across});
    engine.frame(1.0 / 50);
    const float nose = drive_to(kBarrier.x + 40.0f, w.across) + kHalfBus;
    EXPECT_TRUE(held());
    EXPECT_TRUE(shown("Toolpanel"));
    EXPECT_LE(nose, kBarrier.x);
  }
}

TEST_F(TollPlazaPrefabTest, ThePlazaIsWiredAsTheTollControllerExpects) {
  EXPECT_EQ(plaza.lane->tag(), "TrafficTollLane");
  EXPECT_EQ(plaza.lane->child(0), plaza.stop);
  EXPECT_EQ(plaza.stop->tag(), "ToolStop");
  EXPECT_EQ(plaza.stop->child(0)->get<cb::Animator>(), plaza.barrier);
  EXPECT_FALSE(plaza.barrier->enabled());
  auto* toll = cb::ToolPlazaController::Instance;
  ASSERT_NE(toll, nullptr);
  EXPECT_EQ(toll->Toolpanel, screens.panel);
  EXPECT_EQ(toll->nocoins, screens.nocoins);
  EXPECT_EQ(toll->FuelBtn, engine.active_scene()->find("FuelPanelActive"));
  for (const char* op : {"Plazacoins", "ShowRewarded"})
    EXPECT_EQ(engine.active_scene()->find(op)->get<cb::Button>()->operation(), op);
}

}  // namespace
