/*
 * Drives a small engine through loads, activations, destruction and frames, and checks which
 * callbacks behaviours get and in what order. A typical lifecycle test loads a scene, clears the
 * log its Recorder components write to, makes a change and compares the log. The load has already
 * run one frame, so update counts start from 1 for active objects. The transform tests build their
 * own engine and compare poses, some bit for bit. The last test advances the engine in the
 * background, where real time passes but updates and routines wait.
 */
#include "support/engine_fixture.h"

#include "platform/engine.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstring>
#include <random>
#include <string>
#include <vector>

using cb::test::EngineTest;
using cb::test::Recorder;
using Log = std::vector<std::string>;

namespace {

class LifecycleTest : public EngineTest {
 protected:
  // A has an active child B, while C is a separate root built inactive, so one tree serves both
  // the cascade tests and the late activation tests.
  void build_tree(cb::Scene& s) {
    auto& a = s.create("A");
    a.add<Recorder>(&log);
    auto& b = a.add_child("B");
    b.add<Recorder>(&log);
    auto& c = s.create("C", false);
    c.add<Recorder>(&log);
  }
};

TEST_F(LifecycleTest, LoadRunsCreatedEnabledParentFirstThenStartsOnlyActiveOnes) {
  load([this](cb::Scene& s) { build_tree(s); });
  // Created and enabled run as a pair for each object, and the starts wait until the whole active
  // tree is enabled. C is inactive and logs nothing.
  EXPECT_EQ(log, (Log{"A.created", "A.enabled", "B.created", "B.enabled", "A.start", "B.start"}));
}

TEST_F(LifecycleTest, ActivationLaterRunsCreatedEnabledAndStartBeforeFirstUpdate) {
  load([this](cb::Scene& s) { build_tree(s); });
  log.clear();
  auto& c = find("C");
  c.set_active(true);
  // Both callbacks have run by the time set_active returns, but the start waits for the next
  // frame.
  EXPECT_EQ(log, (Log{"C.created", "C.enabled"}));
  engine.frame(1.0 / 60);
  EXPECT_EQ(log, (Log{"C.created", "C.enabled", "C.start"}));
  EXPECT_EQ(c.get<Recorder>()->updates, 1);
  // A second activation cycle: enabled/disabled again, never created or start again.
  log.clear();
  c.set_active(false);
  c.set_active(true);
  engine.frame(1.0 / 60);
  EXPECT_EQ(log, (Log{"C.disabled", "C.enabled"}));
}

TEST_F(LifecycleTest, DeactivatingAParentCascadesAndTheChildKeepsItsOwnFlag) {
  load([this](cb::Scene& s) { build_tree(s); });
  log.clear();
  auto& a = find("A");
  auto& b = find("B");
  a.set_active(false);
  EXPECT_EQ(log, (Log{"A.disabled", "B.disabled"}));
  // active_self is B's own flag, while active_in_hierarchy also depends on its parents, so the two
  // differ here.
  EXPECT_TRUE(b.active_self());
  EXPECT_FALSE(b.active_in_hierarchy());
  // An inactive child stays inactive when its parent comes back.
  b.set_active(false);
  log.clear();
  a.set_active(true);
  EXPECT_EQ(log, (Log{"A.enabled"}));
  EXPECT_FALSE(b.active_in_hierarchy());
  engine.frame(1.0 / 60);
  EXPECT_EQ(b.get<Recorder>()->updates, 1);  // only the frame before
}

TEST_F(LifecycleTest, ObjectsBuiltInactiveAreNotCreatedUntilActive) {
  load([this](cb::Scene& s) { build_tree(s); });
  // The component is attached while the scene is built, so it can be fetched although its created
  // callback has not run.
  EXPECT_FALSE(find("C").get<Recorder>()->created());
}

TEST_F(LifecycleTest, DestroyHappensAtTheEndOfTheFrameWithDisabledThenDestroyed) {
  struct Killer : cb::Behaviour {
    cb::GameObject* victim = nullptr;
    bool victim_seen_after_destroy = false;
    void on_update() override {
      if (!victim) return;
      engine().destroy(*victim);
      victim_seen_after_destroy = victim->active_in_hierarchy();  // still there this frame
      victim = nullptr;
    }
  };
  Killer* killer = nullptr;
  load([&](cb::Scene& s) {
    build_tree(s);
    killer = &s.create("K").add<Killer>();
  });
  log.clear();
  // Set after the load, because the load runs a frame in which the killer would already have
  // destroyed A.
  killer->victim = &find("A");
  engine.frame(1.0 / 60);
  EXPECT_TRUE(killer->victim_seen_after_destroy);
  // Disabling goes from parent to child but destroying from child to parent, so A is still there
  // when B's destroyed callback runs.
  EXPECT_EQ(log, (Log{"A.disabled", "B.disabled", "B.destroyed", "A.destroyed"}));
  EXPECT_EQ(engine.active_scene()->find("B"), nullptr);
}

TEST_F(LifecycleTest, HandlesNoticeDestroyedObjects) {
  load([this](cb::Scene& s) { build_tree(s); });
  // Destroying A takes its child B along at the end of the frame. A plain pointer to B would then
  // dangle, while the handle turns false.
  cb::ObjectHandle h(&find("B"));
  EXPECT_EQ(h.get(), &find("B"));
  engine.destroy(find("A"));
  engine.frame(1.0 / 60);
  EXPECT_FALSE(h);
}

TEST_F(LifecycleTest, DisablingTheComponentStopsUpdatesButNotTheObject) {
  load([this](cb::Scene& s) { build_tree(s); });
  auto* r = find("A").get<Recorder>();
  log.clear();
  r->set_enabled(false);
  engine.run_frames(3);
  // Three more frames add nothing to the one update from the load frame.
  EXPECT_EQ(r->updates, 1);
  // B.disabled is absent: switching off a component does not cascade to children as deactivating
  // the object does.
  EXPECT_EQ(log, (Log{"A.disabled"}));
  EXPECT_TRUE(find("B").active_in_hierarchy());
}

// What the update walk does with changes made during it: a behaviour that comes alive later in
// creation order starts and updates in the same frame, one earlier in the order or added during
// the walk starts in the next frame, and one disabled before its turn is skipped.
TEST_F(LifecycleTest, ChangesDuringTheFrameUpdateTakeEffectByCreationOrder) {
  struct Switcher : cb::Behaviour {
    cb::GameObject* wake_early = nullptr;
    cb::GameObject* wake_late = nullptr;
    cb::Behaviour* quiet = nullptr;
    std::vector<std::string>* out = nullptr;
    bool armed = false;
    void on_update() override {
      // The load runs a frame before the pointers are filled in, so this guard keeps them from
      // being used while null. Clearing the flag first makes the switch happen once.
      if (!armed) return;
      armed = false;
      wake_early->set_active(true);
      wake_late->set_active(true);
      quiet->set_enabled(false);
      object().scene().create("Spawned").add<Recorder>(out);
    }
  };
  Switcher* switcher = nullptr;
  // The order of these create calls is what the test depends on: Early comes before Switcher in
  // the walk, Late and Quiet after it.
  load([&](cb::Scene& s) {
    s.create("Early", false).add<Recorder>(&log);
    switcher = &s.create("Switcher").add<Switcher>();
    s.create("Late", false).add<Recorder>(&log);
    s.create("Quiet").add<Recorder>(&log);
  });
  switcher->wake_early = &find("Early");
  switcher->wake_late = &find("Late");
  switcher->quiet = find("Quiet").get<Recorder>();
  switcher->out = &log;
  switcher->armed = true;
  log.clear();
  engine.frame(1.0 / 60);
  // Late.start comes last because the callbacks before it run inside Switcher's own update, and
  // Late starts when the walk reaches it afterwards.
  EXPECT_EQ(log, (Log{"Early.created", "Early.enabled", "Late.created", "Late.enabled", "Quiet.disabled",
                      "Spawned.created", "Spawned.enabled", "Late.start"}));
  EXPECT_EQ(find("Early").get<Recorder>()->updates, 0);
  EXPECT_EQ(find("Late").get<Recorder>()->updates, 1);
  EXPECT_EQ(find("Quiet").get<Recorder>()->updates, 1);  // the load frame's only
  EXPECT_EQ(find("Spawned").get<Recorder>()->updates, 0);
  log.clear();
  engine.frame(1.0 / 60);
  EXPECT_EQ(log, (Log{"Early.start", "Spawned.start"}));
  EXPECT_EQ(find("Early").get<Recorder>()->updates, 1);
  EXPECT_EQ(find("Late").get<Recorder>()->updates, 2);
  EXPECT_EQ(find("Spawned").get<Recorder>()->updates, 1);
}

TEST_F(LifecycleTest, TimeScaleZeroRunsNoPhysicsStepButStillUpdates) {
  load([this](cb::Scene& s) { build_tree(s); });
  auto* r = find("A").get<Recorder>();
  const int steps = r->physics_steps;
  engine.time().time_scale = 0;
  engine.run_for(1.0);
  EXPECT_EQ(r->physics_steps, steps);
  EXPECT_GE(r->updates, 60);
  engine.time().time_scale = 1;
  engine.run_for(1.0);
  // One second at 0.02 s a step gives 50 steps, with one either way for a step that falls on the
  // boundary.
  EXPECT_NEAR(r->physics_steps - steps, 50, 1);  // 0.02 s fixed steps
}

TEST_F(LifecycleTest, ScaledStepIsClampedAndPhysicsStepsAreCapped) {
  load([this](cb::Scene& s) { build_tree(s); });
  auto* r = find("A").get<Recorder>();
  const double before = engine.time().time;
  const int steps = r->physics_steps;
  engine.frame(5.0);  // a stalled frame
  EXPECT_NEAR(engine.time().time - before, engine.time().max_delta, 1e-9);
  // Without a limit, 5 s at 0.02 s a step would ask for 250 steps in a single frame.
  EXPECT_LE(r->physics_steps - steps, engine.time().max_physics_steps);
  // Unscaled time takes the whole stall, on top of the 1/60 s frame run by the load.
  EXPECT_NEAR(engine.time().unscaled_time, 5.0 + 1.0 / 60, 1e-9);
}

// The world matrix and the kept inverse are glm's own to the bit: for a chain of objects posed at
// random, moved in turn at every level, each matrix equals translate * rotate * scale composed
// with the parent's by glm, and each inverse equals glm's inverse of it.
TEST(TransformTest, WorldMatricesAndKeptInversesAreGlmsToTheBit) {
  cb::Engine engine;
  engine.register_scene(0, "T", [](cb::Scene& s) { s.create("A").add_child("B").add_child("C"); });
  engine.load_scene(0);
  engine.frame(0.016);
  cb::GameObject* chain[3] = {engine.active_scene()->find("A"), engine.active_scene()->find("B"),
                              engine.active_scene()->find("C")};
  // The fixed seed repeats the same poses on each run, so a failing round can be found again.
  std::mt19937 rng(3);
  std::uniform_real_distribution<float> any(-50.0f, 50.0f);
  // Kept away from zero, because a matrix with a zero scale has no inverse.
  std::uniform_real_distribution<float> scale(0.2f, 3.0f);
  auto glm_world = [](const cb::GameObject& o) {
    auto local = [](const cb::GameObject& p) {
      return glm::translate(glm::mat4(1.0f), p.local_position()) * glm::mat4_cast(p.local_rotation()) *
             glm::scale(glm::mat4(1.0f), p.local_scale());
    };
    std::vector<const cb::GameObject*> up;
    // Walks from the object up to its root and inserts at the front, which leaves the root first.
    for (const cb::GameObject* p = &o; p; p = p->parent()) up.insert(up.begin(), p);
    // Multiplies from the root down, as (A * B) * C. Float products grouped in another way can
    // differ in the last bits, and the comparison allows no such difference.
    glm::mat4 m = local(*up.front());
    for (std::size_t i = 1; i < up.size(); ++i) m = m * local(*up[i]);
    return m;
  };
  // Comparing bytes tells -0.0 from 0.0, which == treats as equal.
  auto same_bits = [](const glm::mat4& a, const glm::mat4& b) { return std::memcmp(&a, &b, sizeof a) == 0; };
  for (int round = 0; round < 60; ++round) {
    // The moved object changes each round: A in round 0, B in round 1, C in round 2, then A again.
    // The special cases below come every 4, 5 and 7 rounds, which share no factor with 3, so each
    // of them reaches all three levels.
    cb::GameObject& moved = *chain[round % 3];
    moved.set_local_position({any(rng), any(rng), any(rng)});
    moved.set_euler({any(rng), any(rng) * 3.0f, any(rng)});
    if (round % 4 == 0) moved.set_local_scale({scale(rng), scale(rng), scale(rng)});
    if (round % 5 == 0) moved.set_local_position({-0.0f, 0.0f, -0.0f});  // signed zeros too
    if (round % 7 == 0) {  // sitting exactly on its parent
      moved.set_local_position(glm::vec3(0.0f));
      moved.set_local_rotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
      moved.set_local_scale(glm::vec3(1.0f));
    }
    // The whole chain is checked, not just the moved object, since moving A must also renew the
    // matrices kept for B and C.
    for (const cb::GameObject* o : chain) {
      SCOPED_TRACE(o->name() + " in round " + std::to_string(round));
      const glm::mat4 world = o->world_matrix();
      EXPECT_TRUE(same_bits(world, glm_world(*o)));
      EXPECT_TRUE(same_bits(o->inverse_world_matrix(), glm::inverse(world)));
    }
  }
}

// Placing an object in one go leaves it exactly as turning it and then moving it does.
TEST(TransformTest, SetPoseIsSetRotationThenSetPosition) {
  cb::Engine engine;
  engine.register_scene(0, "T", [](cb::Scene& s) {
    // Two identical parents, turned and unevenly scaled, so both ways of placing the child go
    // through the same conversion from world to local.
    for (const char* name : {"P", "Q"}) {
      auto& parent = s.create(name);
      parent.set_local_position({3.0f, -2.0f, 7.5f});
      parent.set_euler({10.0f, 75.0f, -5.0f});
      parent.set_local_scale({1.5f, 0.5f, 2.0f});
      parent.add_child("C").add_child("Leaf");
    }
  });
  engine.load_scene(0);
  engine.frame(0.016);
  cb::GameObject& posed = *engine.active_scene()->find("P")->child(0);
  cb::GameObject& stepped = *engine.active_scene()->find("Q")->child(0);
  const glm::vec3 at{12.25f, 1.0f, -40.5f};
  const glm::quat turn = glm::angleAxis(1.2345f, glm::vec3(0.0f, 1.0f, 0.0f));
  posed.set_pose(at, turn);
  stepped.set_rotation(turn);
  stepped.set_position(at);
  EXPECT_EQ(std::memcmp(&posed.local_position(), &stepped.local_position(), sizeof(glm::vec3)), 0);
  EXPECT_EQ(std::memcmp(&posed.local_rotation(), &stepped.local_rotation(), sizeof(glm::quat)), 0);
  // The leaf was never moved itself, so its matrix shows whether both ways also carry the change
  // down to descendants.
  EXPECT_EQ(std::memcmp(&posed.child(0)->world_matrix(), &stepped.child(0)->world_matrix(), sizeof(glm::mat4)), 0);
}

TEST(TransformTest, WorldAndLocalComposeThroughParents) {
  cb::Engine engine;
  engine.register_scene(0, "T", [](cb::Scene& s) {
    auto& p = s.create("P");
    p.set_local_position({10, 0, 0});
    p.set_euler({0, 90, 0});
    auto& c = p.add_child("C");
    c.set_local_position({0, 0, 1});
  });
  engine.load_scene(0);
  engine.frame(0.016);
  auto* c = engine.active_scene()->find("C");
  // The parent's 10 plus the child's 1, which the 90 degree turn swings from z onto x.
  EXPECT_NEAR(c->position().x, 11.0f, 1e-5);
  EXPECT_NEAR(c->position().z, 0.0f, 1e-5);
  c->set_position({0, 0, 0});
  EXPECT_NEAR(c->local_position().z, -10.0f, 1e-4);  // parent's +z is world +x
  c->set_parent(nullptr);
  // Detaching keeps the world position: the local z of -10 is not reused as a world coordinate.
  EXPECT_NEAR(c->position().x, 0.0f, 1e-4);
  EXPECT_EQ(engine.active_scene()->roots().size(), 2u);
}

}  // namespace

namespace {

class BackgroundFrameTest : public EngineTest {};

TEST_F(BackgroundFrameTest, OnlyRealTimeMovesWhileTheGameIsAway) {
  load([this](cb::Scene& s) { s.create("A").add<Recorder>(&log); });
  auto& a = find("A");
  const int updates = a.get<Recorder>()->updates;
  const double game_time = engine.time().time;
  const double real_time = engine.time().unscaled_time;
  bool sequence_ran = false;
  // The flag is passed as a parameter because a coroutine keeps its own copies of parameters,
  // while captures would live in the lambda object.
  auto wait_then_mark = [](bool* ran) -> cb::Routine {
    co_await cb::wait_real{0.5};
    *ran = true;
  };
  engine.scheduler().start(wait_then_mark(&sequence_ran), &a);
  // Sixty frames make one second, twice the routine's wait, yet the routine must not resume here.
  for (int i = 0; i < 60; ++i) engine.background_frame(1.0 / 60);
  EXPECT_EQ(a.get<Recorder>()->updates, updates);
  EXPECT_DOUBLE_EQ(engine.time().time, game_time);
  EXPECT_NEAR(engine.time().unscaled_time, real_time + 1.0, 1e-9);
  EXPECT_FALSE(sequence_ran);
  engine.frame(1.0 / 60);  // back: the overdue real-time wait ends at once
  EXPECT_TRUE(sequence_ran);
  EXPECT_EQ(a.get<Recorder>()->updates, updates + 1);
}

}  // namespace
