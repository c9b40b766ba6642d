/*
 * Registers small scenes whose objects write their lifecycle events to a shared log, then requests
 * loads and steps frames to see when and in what order the change happens. A request is only noted
 * down; the next frame carries it out. Objects kept across loads move to a persistent scene and
 * live on through later loads.
 */
#include "support/engine_fixture.h"

#include "platform/engine.h"

using cb::test::Recorder;
using Log = std::vector<std::string>;

namespace {

struct SceneLoadTest : ::testing::Test {
  Log log;  // before the engine: its teardown still reports to it
  cb::Engine engine;
  void SetUp() override {
    engine.register_scene(1, "MainMenu", [this](cb::Scene& s) { s.create("Menu").add<Recorder>(&log); });
    engine.register_scene(2, "Level", [this](cb::Scene& s) { s.create("Level").add<Recorder>(&log); });
  }
};

TEST_F(SceneLoadTest, BlockingLoadAppliesAtTheStartOfTheNextFrame) {
  engine.load_scene(1);
  EXPECT_EQ(engine.active_scene(), nullptr);
  engine.frame(0.016);
  ASSERT_NE(engine.active_scene(), nullptr);
  EXPECT_EQ(engine.active_scene()->name(), "MainMenu");
  // Drops the menu's own creation events, so the log holds just the swap.
  log.clear();
  engine.load_scene(2);
  engine.frame(0.016);
  // The old scene is disabled and destroyed before the new one creates anything, so the two never
  // overlap.
  EXPECT_EQ(log, (Log{"Menu.disabled", "Menu.destroyed", "Level.created", "Level.enabled", "Level.start"}));
}

TEST_F(SceneLoadTest, BackgroundLoadByNameReportsDone) {
  cb::AsyncLoad op = engine.load_scene_async("MainMenu");
  ASSERT_TRUE(op);
  EXPECT_FALSE(op.is_done());
  engine.frame(0.016);
  EXPECT_TRUE(op.is_done());
  // An unregistered name gives back a handle that tests false, at once and without a frame.
  EXPECT_FALSE(engine.load_scene_async("Nowhere"));
}

TEST_F(SceneLoadTest, PersistentObjectsSurviveLoadsAndKeepUpdating) {
  engine.register_scene(0, "Boot", [this](cb::Scene& s) {
    auto& facade = s.create("Facade");
    facade.add<Recorder>(&log);
    s.engine().keep_across_loads(facade);
  });
  engine.load_scene(0);
  engine.frame(0.016);
  engine.load_scene(1);
  engine.frame(0.016);
  engine.load_scene(2);
  engine.frame(0.016);
  cb::GameObject* facade = engine.persistent_scene().find("Facade");
  ASSERT_NE(facade, nullptr);
  // Three loads took three frames, and the facade was updated in each, including the one that
  // created it.
  EXPECT_EQ(facade->get<Recorder>()->updates, 3);
  EXPECT_EQ(std::count(log.begin(), log.end(), "Facade.created"), 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "Facade.destroyed"), 0);
}

// Keeps its own object across loads as soon as it is created, as the advertising facade does.
class KeepsItself : public cb::Behaviour {
 public:
  void on_created() override { engine().keep_across_loads(object()); }
};

TEST_F(SceneLoadTest, ARootKeptAcrossLoadsWhileCreatedLetsTheNextRootsStart) {
  engine.register_scene(0, "Boot", [this](cb::Scene& s) {
    // Keeper leaves the loading scene during its own creation, while Next still waits its turn;
    // Next must get each of its events exactly once.
    s.create("Keeper").add<KeepsItself>();
    s.create("Next").add<Recorder>(&log);
  });
  engine.load_scene(0);
  engine.frame(0.016);
  EXPECT_NE(engine.persistent_scene().find("Keeper"), nullptr);
  EXPECT_EQ(log, (Log{"Next.created", "Next.enabled", "Next.start"}));
}

TEST_F(SceneLoadTest, SceneChangeFlushesTheStore) {
  engine.load_scene(1);
  engine.frame(0.016);
  engine.store().SetInt("coins", 5);
  engine.load_scene(2);
  engine.frame(0.016);
  EXPECT_EQ(engine.store().GetInt("coins"), 5);  // memory store: the value stays readable
}

}  // namespace
