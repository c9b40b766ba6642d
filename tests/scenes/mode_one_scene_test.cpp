// The mode-one scene: it builds for every level with every bus, with every reference of the level
// controller and the stop controller wired; and a parked bus really picks up its passengers and
// completes the level at the finish.

#include "scenes/mode_one_scene.h"

#include "level/gameplay.h"
#include "menu/main_menu.h"
#include "passengers/character_move.h"
#include "passengers/player_script.h"
#include "passengers/sit_char.h"
#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/pause_hook.h"
#include "platform/physics.h"
#include "platform/ui.h"
#include "platform/vehicle_camera.h"
#include "platform/vehicle_controller.h"
#include "scenes/bay_geometry.h"
#include "scenes/bus_specs.h"
#include "scenes/route_geometry.h"
#include "state/saved_keys.h"
#include "support/must.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace cb::scenes {
namespace {

std::shared_ptr<const LevelLayouts> shipped_layouts() {
  static const auto layouts = std::make_shared<const LevelLayouts>(
      load_level_layouts(std::filesystem::path(CITYBUS_SOURCE_DIR) / "data" / "levels" / "mode1.json"));
  return layouts;
}

class ModeOneScene : public ::testing::Test {
 protected:
  void SetUp() override {
    register_mode_one_scene(engine, layouts);
  }

  Gameplay& load(int level, int bus) {
    MainMenu::LevelNumber = level;
    MainMenu::carNumber = bus;
    engine.load_scene(kModeOneScene);
    engine.frame(1.0 / 60.0);
    return test::must(Gameplay::Instance, "the running Gameplay");
  }

  std::shared_ptr<const LevelLayouts> layouts = shipped_layouts();
  Engine engine;
};

template <class T>
bool all_set(const std::vector<T*>& list, std::size_t size) {
  return list.size() == size && std::none_of(list.begin(), list.end(), [](T* p) { return p == nullptr; });
}

// Whether a world point lies inside a collider's box.
bool inside(const BoxCollider& box, const glm::vec3& world) {
  const glm::vec3 local = glm::inverse(box.object().world_matrix()) * glm::vec4(world, 1.0f);
  const glm::vec3 d = glm::abs(local - box.center);
  return d.x <= box.size.x / 2 && d.y <= box.size.y / 2 && d.z <= box.size.z / 2;
}

TEST_F(ModeOneScene, EveryLevelBuildsWithEveryBusAndEverythingWired) {
  for (int level = 1; level <= kModeOneLevels; ++level) {
    for (int bus = 0; bus < kBusCount; ++bus) {
      SCOPED_TRACE("level " + std::to_string(level) + ", bus " + std::to_string(bus));
      Gameplay& game = load(level, bus);
      ASSERT_TRUE(all_set(game.Level, 10) && all_set(game.position, 10) && all_set(game.Bus, 4));
      for (int i = 0; i < 10; ++i) EXPECT_EQ(game.Level[i]->active_in_hierarchy(), i == level - 1);
      // Only the played level's traffic drives; the other levels lie kilometres away.
      ASSERT_EQ(game.TRAFFIC->child_count(), 10u);
      for (std::size_t i = 0; i < 10; ++i) {
        EXPECT_EQ(game.TRAFFIC->child(i)->name(), "Traffic L" + std::to_string(i + 1));
        EXPECT_EQ(game.TRAFFIC->child(i)->active_in_hierarchy(), static_cast<int>(i) == level - 1);
      }
      for (int i = 0; i < 4; ++i) EXPECT_EQ(game.Bus[i]->active_in_hierarchy(), i == bus);

      const StartPose& start = layouts->levels[level - 1].start;
      GameObject& driven = *game.Bus[bus];
      EXPECT_LT(glm::length(driven.position() - start.position), 0.01f);
      EXPECT_GT(glm::dot(driven.forward(), direction_of(start.heading)), 0.9999f);

      EXPECT_TRUE(all_set(game.Map_canves, 4) && all_set(game.Ac, 4) && all_set(game.Wiper_on, 4) &&
                  all_set(game.Wiper_off, 4) && all_set(game.Wiper_off1, 4) && all_set(game.Rear_cam, 4) &&
                  all_set(game.StandingConductor, 4) && all_set(game.Conductor, 4) &&
                  all_set(game.SitCharacter, 4) && all_set(game.IndicatorLights, 2));
      EXPECT_TRUE(game.DrivingCamera && game.memoryfar && game.TRAFFIC && game.Coins && game.CompletePanel &&
                  game.PausePanel && game.FailPanel && game.DrivingCanvas && game.LoadingADPanel &&
                  game.interior && game.BusDoorsound && game.SPEED_BOOST);

      PlayerScript* stop = PlayerScript::Instance;
      ASSERT_NE(stop, nullptr);
      EXPECT_EQ(&stop->object(), &driven);
      EXPECT_EQ(stop->game, &game);
      EXPECT_TRUE(stop->DoorOpenBtn && stop->door && stop->doorclose && stop->pickcam && stop->dropstopcube &&
                  stop->ControlerButtons && stop->Map && stop->sitchar && stop->charpick && stop->myCamera &&
                  stop->Takeseats && stop->Safejorney && stop->Traffic_horn && stop->Traffic_horn1);
      EXPECT_TRUE(all_set(stop->MapRoad, 10) && all_set(stop->Park, 10));
      EXPECT_TRUE(stop->charpick->active_in_hierarchy()) << "the chosen level's waiting passengers";
      EXPECT_FALSE(stop->dropstopcube->active_in_hierarchy()) << "until the finish";
      ASSERT_EQ(stop->lvlCount.size(), 10u);
      ASSERT_EQ(stop->DropChar.size(), 10u);
      for (const auto& drop : stop->DropChar) {
        EXPECT_GE(drop.LevelCharacters.size(), static_cast<std::size_t>(stop->lvlCount[0]));
        EXPECT_TRUE(all_set(drop.LevelCharacters, drop.LevelCharacters.size()));
      }
      EXPECT_EQ(PlayerScript::lvldummycount, stop->lvlCount[level - 1]);
    }
  }
}

// Each level's waiting passengers have their seat on every bus, and the walk written for a bus
// parked on the stop line ends inside that seat's trigger.
TEST_F(ModeOneScene, WaitingPassengersWalkIntoTheirOwnSeatOnEveryBus) {
  Gameplay& game = load(1, 0);
  for (int level = 1; level <= kModeOneLevels; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    const LevelLayout& layout = layouts->levels[level - 1];
    GameObject* queue = game.Level[level - 1]->find("Passengers");
    ASSERT_NE(queue, nullptr);
    ASSERT_GE(queue->child_count(), static_cast<std::size_t>(layout.stop.passengers));
    for (int bus = 0; bus < kBusCount; ++bus) {
      GameObject& b = *game.Bus[bus];
      const StartPose parked = parked_pose(layout.stop, bus_spec(bus).length);
      b.set_position(parked.position);
      b.set_rotation(heading_rotation(parked.heading));
      for (const auto& passenger : queue->children()) {
        auto* walker = passenger->get<CharacterMove>();
        ASSERT_NE(walker, nullptr);
        GameObject* seat = b.find(passenger->name() + " Tri");
        ASSERT_TRUE(seat && seat->get<SitChar>() && seat->get<BoxCollider>()) << passenger->name();
        ASSERT_EQ(walker->BuswaypointsHolder.size(), 4u);
        EXPECT_TRUE(inside(*seat->get<BoxCollider>(), walker->BuswaypointsHolder[bus].back()))
            << passenger->name() << " on bus " << bus;
      }
    }
  }
}

// Scripts press buttons by name: no other object of that name may come first in the scene.
TEST_F(ModeOneScene, ButtonsAreFoundByTheirNames) {
  load(1, 0);
  Scene& scene = *engine.active_scene();
  int buttons = 0;
  scene.for_each([&](GameObject& o) {
    if (!o.get<Button>()) return;
    ++buttons;
    GameObject* found = scene.find(o.name());
    EXPECT_TRUE(found && found->get<Button>()) << o.name() << " is hidden by another object of that name";
  });
  EXPECT_GT(buttons, 20);
  for (const char* name : {"Pause", "DoorOpenBtn", "Engine", "AC", "Wiper", "Mirror", "SPED", "Next", "Resume"})
    EXPECT_NE(scene.find(name), nullptr) << name;
}

// The ground ends in a barrier: a bus that reaches the edge stops there and never leaves it.
TEST_F(ModeOneScene, TheGroundEndsInABarrierNoBusPasses) {
  Gameplay& game = load(1, 0);
  GameObject& bus = *game.Bus[0];
  // Level 1's route runs from z = 0 to about z = 296; the ground reaches 400 m beyond it.
  bus.set_position({0.0f, 0.0f, -380.0f});
  bus.set_rotation(heading_rotation(180.0f));
  bus.get<RigidBody>()->velocity = {0.0f, 0.0f, -12.0f};
  auto* vehicle = bus.get<VehicleController>();
  auto* camera = test::must(engine.active_scene()->find("Driving Camera"), "the driving camera").get<VehicleCamera>();
  const SoundSource& bump = test::must(vehicle->bump_sound, "the bus's bump sound");
  float nearest = 0.0f;
  bool shook = false;
  for (int i = 0; i < 4 * 60; ++i) {
    engine.frame(1.0 / 60.0);
    nearest = std::min(nearest, bus.position().z);
    shook = shook || camera->shaking();
  }
  EXPECT_GT(nearest, -400.0f);
  EXPECT_LT(nearest, -390.0f);  // it did drive up to the edge
  EXPECT_GE(bus.get<RigidBody>()->velocity.z, 0.0f) << "stopped there or rolling back off it, never on into it";
  // The hit is felt: one bump, its sound and a shake of the driving camera.
  EXPECT_EQ(vehicle->bumps(), 1u);
  EXPECT_EQ(bump.play_count(), 1u);
  EXPECT_TRUE(shook);
  EXPECT_FALSE(camera->shaking()) << "over in a moment";
}

class StopRun : public ModeOneScene, public ::testing::WithParamInterface<std::pair<int, int>> {};

// A bus put into the bay arrives, boards its passengers once the door opens, and at the finish
// drops them off and shows the completion panel with the reward paid.
TEST_P(StopRun, BoardsAtTheBayAndCompletesAtTheFinish) {
  const auto [level, bus] = GetParam();
  Gameplay& game = load(level, bus);
  const LevelLayout& layout = layouts->levels[level - 1];
  GameObject& driven = *game.Bus[bus];
  Scene& scene = *engine.active_scene();
  Text* hint = scene.find("Bay Hint")->get_in_children<Text>();
  engine.frame(1.0 / 60.0);
  EXPECT_EQ(hint->text.rfind("Bus stop ", 0), 0u) << hint->text;

  const StartPose parked = parked_pose(layout.stop, bus_spec(bus).length);
  driven.set_position(parked.position);
  engine.run_for(0.5);
  GameObject* door_button = PlayerScript::Instance->DoorOpenBtn;
  ASSERT_TRUE(door_button->active_in_hierarchy()) << "arrived in the bay";
  EXPECT_TRUE(hint->text.empty());
  ASSERT_EQ(door_button->name(), "DoorOpenBtn");
  ASSERT_TRUE(door_button->get<Button>()->click());

  engine.run_for(20.0);
  for (const auto& passenger : game.Level[level - 1]->find("Passengers")->children())
    EXPECT_FALSE(passenger->active_self()) << passenger->name() << " is seated";
  EXPECT_FALSE(PlayerScript::Move);
  EXPECT_EQ(SitChar::Count, 0);
  EXPECT_TRUE(PlayerScript::Instance->ControlerButtons->active_in_hierarchy()) << "free to drive on";

  // Nose on the finish line.
  const RouteSpot end = route_at(layout.route, layout.length);
  driven.set_position(layout.finish - end.direction * (bus_spec(bus).length / 2.0f));
  driven.set_rotation(heading_rotation(heading_of(end.direction)));
  engine.run_for(0.5);
  EXPECT_EQ(engine.store().GetInt(keys::coins), 5000);
  ASSERT_TRUE(door_button->active_in_hierarchy());
  ASSERT_TRUE(door_button->get<Button>()->click());
  engine.run_for(20.0);
  EXPECT_TRUE(game.CompletePanel->active_in_hierarchy());
  for (GameObject* leaving : PlayerScript::Instance->DropChar[level - 1].LevelCharacters)
    EXPECT_FALSE(leaving->active_self()) << leaving->name() << " walked into the drop-off zone or never got off";
}

// The shortest and the longest bus, at the smallest and the largest stop.
INSTANTIATE_TEST_SUITE_P(Buses, StopRun, ::testing::Values(std::pair{1, 1}, std::pair{10, 3}, std::pair{7, 0}),
                         [](const auto& row) {
                           return "Level" + std::to_string(row.param.first) + "Bus" + std::to_string(row.param.second);
                         });

}  // namespace
}  // namespace cb::scenes

namespace cb::scenes {
namespace {

TEST_F(ModeOneScene, ThePauseKeyPausesThroughTheLevelsHookOnlyWhileDriving) {
  Gameplay& game = load(1, 0);
  ASSERT_TRUE(game.DrivingCanvas->active_in_hierarchy());
  EXPECT_TRUE(request_pause(engine.active_scene()));
  EXPECT_TRUE(game.PausePanel->active_in_hierarchy());
  EXPECT_FALSE(game.DrivingCanvas->active_in_hierarchy());
  EXPECT_FALSE(request_pause(engine.active_scene()));  // already paused: nothing more happens
  EXPECT_TRUE(game.PausePanel->active_in_hierarchy());
  EXPECT_FALSE(request_pause(nullptr));
}

}  // namespace
}  // namespace cb::scenes
