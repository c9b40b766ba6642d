// What the HUD tells the driver: the objective line for each state of a level, the bay hint's
// words and arrow, the fuel gauge's warning colours and the water warning's reach.

#include "scenes/guidance.h"

#include "platform/engine.h"
#include "platform/physics.h"
#include "scenes/bay_hint.h"
#include "scenes/hud_gauges.h"

#include <gtest/gtest.h>

namespace cb::scenes {
namespace {

struct ObjectiveCase {
  const char* name;
  Guidance::Facts facts;
  const char* line;
};

TEST(Guidance, TheObjectiveLineFollowsTheLevel) {
  // seated and boarding_target are fixed at 1 and 2, which is where the 1/2 in the boarding line
  // comes from.
  auto facts = [](bool engine, bool toll, bool door, bool boarding, bool finish, bool bay) {
    Guidance::Facts f;
    f.engine_on = engine;
    f.toll_held = toll;
    f.door_button = door;
    f.boarding = boarding;
    f.at_finish = finish;
    f.bay_ahead = bay;
    f.seated = 1;
    f.boarding_target = 2;
    return f;
  };
  // The rows also fix priorities. The toll beats driving on, the door button beats a stopped
  // engine, and at_finish turns boarding into getting off. In the last row the engine is off too,
  // yet at the finish with nothing left to do the line is empty and not "Start the engine".
  const ObjectiveCase cases[] = {
      {"engine off at the start", facts(false, false, false, false, false, true), "Start the engine"},
      {"on the way to the stop", facts(true, false, false, false, false, true), "Drive to the bus stop"},
      {"in the bay", facts(true, false, true, false, false, false), "Open the doors"},
      {"boarding", facts(true, false, false, true, false, false), "Passengers boarding 1/2"},
      {"on the way to the finish", facts(true, false, false, false, false, false), "Drive to the finish"},
      {"held at the toll", facts(true, true, false, false, false, false), "Pay the toll"},
      {"at the finish", facts(false, false, true, false, true, false), "Open the doors"},
      {"getting off", facts(false, false, false, true, true, false), "Passengers getting off"},
      {"done", facts(false, false, false, false, true, false), ""},
  };
  for (const ObjectiveCase& c : cases) EXPECT_EQ(Guidance::objective_for(c.facts), c.line) << c.name;
}

TEST(Guidance, ACameraSequenceHidesTheLineButARoadBlockIsNamed) {
  Guidance::Facts f;
  f.bay_ahead = true;  // the engine is still off
  f.sequence = true;
  EXPECT_EQ(Guidance::objective_for(f), "");
  // A road block outranks a running sequence: both flags are set here and the warning still shows.
  f.road_blocked = true;
  EXPECT_EQ(Guidance::objective_for(f), "Road blocked ahead");
  f.sequence = f.road_blocked = false;
  EXPECT_EQ(Guidance::objective_for(f), "Start the engine");
}

// Offsets from the bus to the stop in metres: negative ahead means behind, negative right means
// left.
struct HintCase {
  float ahead, right;
  const char* line;
  IconKind arrow;
};

TEST(BayHintWords, DistanceAndSideWithoutDebugWords) {
  // Distances are shown in whole metres and a small sideways offset is left out, so 52.4 and 0.3
  // give "52 m ahead" alone. The arrow follows the larger offset: 1 ahead against 4 right points
  // right. When both are tiny the words become "Stop here", but the arrow still follows the larger
  // one, -0.4, to the left.
  const HintCase cases[] = {
      {52.4f, 0.3f, "Bus stop 52 m ahead", IconKind::ArrowUp},
      {8.0f, -3.2f, "Bus stop 8 m ahead, 3 m left", IconKind::ArrowUp},
      {-6.0f, 1.0f, "Bus stop 6 m behind, 1 m right", IconKind::ArrowDown},
      {1.0f, 4.0f, "Bus stop 1 m ahead, 4 m right", IconKind::ArrowRight},
      {0.2f, -0.4f, "Stop here", IconKind::ArrowLeft},
  };
  for (const HintCase& c : cases) {
    EXPECT_EQ(BayHint::describe(c.ahead, c.right), c.line);
    EXPECT_EQ(BayHint::direction(c.ahead, c.right), c.arrow) << c.line;
  }
}

TEST(HudGaugesColour, AmberBelowAQuarterRedAndBlinkingBelowATenth) {
  EXPECT_EQ(HudGauges::fuel_colour(0.8f, 0.0), HudGauges::kFuelFull);
  // Exactly a quarter still counts as full; the warning starts below it.
  EXPECT_EQ(HudGauges::fuel_colour(0.25f, 0.0), HudGauges::kFuelFull);
  EXPECT_EQ(HudGauges::fuel_colour(0.2f, 0.0), HudGauges::kFuelLow);
  const glm::vec4 lit = HudGauges::fuel_colour(0.08f, 0.1), dim = HudGauges::fuel_colour(0.08f, 0.6);
  // Only red, green and blue are compared, because the blink is carried in alpha.
  EXPECT_EQ(glm::vec3(lit), glm::vec3(HudGauges::kFuelEmpty));
  EXPECT_EQ(lit.a, 1.0f);
  EXPECT_LT(dim.a, 0.5f) << "it blinks";
}

TEST(GuidanceWater, WarnsOnlyForWaterOnTheBussPath) {
  Engine engine;
  BoxCollider* water = nullptr;
  // The builder runs once the scene is loaded, so water stays null until then.
  engine.register_scene(0, "Lake", [&](Scene& s) {
    GameObject& lake = s.create("Water");
    lake.set_position({0.0f, 0.0f, 30.0f});
    water = &lake.add<BoxCollider>();
    water->size = {10.0f, 2.0f, 10.0f};
  });
  engine.load_scene(0);
  engine.frame(1.0 / 60);
  ASSERT_NE(water, nullptr);
  const glm::vec3 north{0.0f, 0.0f, 1.0f}, east{1.0f, 0.0f, 0.0f};
  // The box spans z = 25 to 35. Heading north from the origin, its near side is 25 m off and
  // within reach; from z = -20 it is 45 m off and is not. Heading east from the origin misses it,
  // while from x = -20 at z = 30 the near side is 15 m ahead.
  EXPECT_TRUE(Guidance::heads_into(*water, {0.0f, 0.0f, 0.0f}, north, Guidance::kWaterLookAhead));
  EXPECT_FALSE(Guidance::heads_into(*water, {0.0f, 0.0f, -20.0f}, north, Guidance::kWaterLookAhead)) << "too far yet";
  EXPECT_FALSE(Guidance::heads_into(*water, {0.0f, 0.0f, 0.0f}, east, Guidance::kWaterLookAhead)) << "driving past";
  EXPECT_TRUE(Guidance::heads_into(*water, {-20.0f, 0.0f, 30.0f}, east, Guidance::kWaterLookAhead));
}

}  // namespace
}  // namespace cb::scenes
