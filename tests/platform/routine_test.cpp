/*
 * Checks when a behaviour's coroutines and delayed calls run, when they stop, and when their
 * frames are freed. Sequencer appends a word to steps at each point its routines reach; a test
 * lets the engine run for a chosen time and compares the list, so both order and moment are
 * checked. Routines start by registered name or from a Routine object, delayed calls through
 * invoke. The chosen times fall a little before and after each due time, which leaves room for the
 * length of a frame.
 */
#include "support/engine_fixture.h"

#include "platform/engine.h"

#include <memory>

using cb::test::EngineTest;

namespace {

// Records when its sequences reach each step, in game and real time.
class Sequencer : public cb::Behaviour {
 public:
  std::vector<std::string> steps;
  // The use count shows who holds it: 1 is this member alone, 2 means a Typing frame is alive as
  // well.
  std::shared_ptr<int> alive = std::make_shared<int>(0);

  // These two can be reached by name; the other routines are started by passing the Routine they
  // return, which also lets Typing take an argument.
  Sequencer() {
    register_routine("Doors", &Sequencer::Doors);
    register_call("Finish", &Sequencer::Finish);
  }
  // Counted from the start, "move" is due at 2.5 s and "stop" at 5.5 s of real time.
  cb::Routine Doors() {
    co_await cb::wait_real{2.5};
    steps.push_back("move");
    co_await cb::wait_real{3.0};
    steps.push_back("stop");
  }
  cb::Routine Typing(std::string word) {  // by value: it lives across the waits
    // Holds a reference count so the test can see the frame being destroyed.
    std::shared_ptr<int> guard = alive;
    // The wait follows the last letter too, so five letters keep the routine running for 1.0 s,
    // not 0.8 s.
    for (char c : word) {
      steps.push_back(std::string(1, c));
      co_await cb::wait_game{0.2};
    }
  }
  cb::Routine Frames() {
    steps.push_back("f0");
    co_await cb::next_frame{};
    steps.push_back("f1");
  }
  cb::Routine SelfDeactivate() {
    co_await cb::next_frame{};
    object().set_active(false);  // stops this very routine; it must not resume again
    // Still recorded: deactivation does not cut the running code short, it takes effect at the
    // co_await below.
    steps.push_back("after");
    co_await cb::next_frame{};
    steps.push_back("never");
  }
  void Finish() { steps.push_back("finish"); }
};

class RoutineTest : public EngineTest {
 protected:
  // The scene's object owns it, so the pointer is dead once that object or scene goes and must be
  // set again after another load.
  Sequencer* seq = nullptr;
  void SetUp() override {
    load([this](cb::Scene& s) { seq = &s.create("S").add<Sequencer>(); });
  }
};

TEST_F(RoutineTest, RealTimeWaitsRunOnAtTimeScaleZeroWhileGameTimeWaitsFreeze) {
  engine.time().time_scale = 0;
  EXPECT_TRUE(seq->start_routine("Doors"));
  seq->invoke("Finish", 5.9);
  engine.run_for(2.4);
  EXPECT_TRUE(seq->steps.empty());
  engine.run_for(0.2);
  EXPECT_EQ(seq->steps, (std::vector<std::string>{"move"}));
  engine.run_for(3.0);
  EXPECT_EQ(seq->steps, (std::vector<std::string>{"move", "stop"}));
  // With the 5.6 s before it, this takes real time far past 5.9 s, so a delayed call counted in
  // real time would show up here.
  engine.run_for(10.0);
  EXPECT_EQ(seq->steps.size(), 2u);  // the game-time delay has not advanced
  engine.time().time_scale = 1;
  engine.run_for(5.8);
  EXPECT_EQ(seq->steps.size(), 2u);
  engine.run_for(0.2);
  EXPECT_EQ(seq->steps.back(), "finish");
}

// Hurrying a behaviour's routines ends the wait each is in, so it goes on in the next step; a
// delayed call keeps its time.
TEST_F(RoutineTest, HurryEndsTheCurrentWaitButNotADelayedCall) {
  EXPECT_TRUE(seq->start_routine("Doors"));
  seq->invoke("Finish", 5.9);
  engine.run_for(0.5);
  engine.scheduler().hurry_owner(seq);
  engine.frame(1.0 / 60);
  EXPECT_EQ(seq->steps, (std::vector<std::string>{"move"}));
  // "move" came at about 0.52 s, so a whole 3 s wait ends near 3.52 s; the two checks fall near
  // 3.42 s and 3.62 s.
  engine.run_for(2.9);
  EXPECT_EQ(seq->steps, (std::vector<std::string>{"move"})) << "the next wait is a whole one";
  engine.run_for(0.2);
  EXPECT_EQ(seq->steps, (std::vector<std::string>{"move", "stop"}));
  engine.run_for(2.2);
  EXPECT_EQ(seq->steps.size(), 2u) << "the delayed call keeps its 5.9 s";
  engine.run_for(0.2);
  EXPECT_EQ(seq->steps.back(), "finish");
}

TEST_F(RoutineTest, UnknownNameStartsNothing) {
  EXPECT_FALSE(seq->start_routine("NoSuchSequence"));
  seq->invoke("NoSuchCall", 0.1);
  engine.run_for(1.0);
  EXPECT_TRUE(seq->steps.empty());
  EXPECT_EQ(engine.scheduler().running(), 0u);
}

TEST_F(RoutineTest, GameTimeWaitsTypeLettersOnSchedule) {
  seq->start_routine(seq->Typing("HELLO"));
  EXPECT_EQ(seq->steps.size(), 1u);  // the first letter at once
  // Letters are due at 0, 0.2, 0.4, 0.6 and 0.8 s, so four are there at 0.79 s and the fifth at
  // 0.81 s.
  engine.run_for(0.79);
  EXPECT_EQ(seq->steps.size(), 4u);
  engine.run_for(0.02);
  EXPECT_EQ(seq->steps.size(), 5u);
  EXPECT_EQ(engine.scheduler().running(), 1u);  // still in the wait after the last letter
  engine.run_for(0.2);
  EXPECT_EQ(engine.scheduler().running(), 0u);
}

TEST_F(RoutineTest, NextFrameResumesInTheFollowingFrame) {
  seq->start_routine(seq->Frames());
  EXPECT_EQ(seq->steps, (std::vector<std::string>{"f0"}));
  engine.frame(0.016);
  EXPECT_EQ(seq->steps, (std::vector<std::string>{"f0", "f1"}));
}

TEST_F(RoutineTest, DeactivationStopsAndDestroysTheSequenceFrames) {
  seq->start_routine(seq->Typing("ABCDEF"));
  EXPECT_EQ(seq->alive.use_count(), 2);
  seq->object().set_active(false);
  EXPECT_EQ(seq->alive.use_count(), 1);  // the coroutine frame is gone at once
  // Activating the object again must not revive the stopped routine: 2 s would be enough for all
  // six letters.
  seq->object().set_active(true);
  engine.run_for(2.0);
  EXPECT_EQ(seq->steps, (std::vector<std::string>{"A"}));
}

TEST_F(RoutineTest, DelayedCallsSurviveDeactivation) {
  seq->invoke("Finish", 0.5);
  seq->object().set_active(false);
  // Unlike a routine, the call is still due at 0.5 s although its object is inactive.
  engine.run_for(0.6);
  EXPECT_EQ(seq->steps, (std::vector<std::string>{"finish"}));
}

TEST_F(RoutineTest, ARoutineThatDeactivatesItsObjectStopsAtItsNextWait) {
  seq->start_routine(seq->SelfDeactivate());
  engine.run_frames(4);
  EXPECT_EQ(seq->steps, (std::vector<std::string>{"after"}));
  EXPECT_EQ(engine.scheduler().running(), 0u);
}

TEST_F(RoutineTest, StopAllAndDestroyAndSceneUnloadEndSequences) {
  seq->start_routine(seq->Typing("ABC"));
  seq->stop_all_routines();
  EXPECT_EQ(seq->alive.use_count(), 1);

  seq->start_routine(seq->Typing("ABC"));
  // A copy that outlives the behaviour: destroying the object frees the member too, so the 1
  // expected below is this copy alone.
  auto alive = seq->alive;
  engine.destroy(seq->object());
  engine.frame(0.016);
  EXPECT_EQ(alive.use_count(), 1);

  load([this](cb::Scene& s) { seq = &s.create("S2").add<Sequencer>(); });
  seq->start_routine(seq->Typing("ABC"));
  alive = seq->alive;
  engine.load_scene(0);
  engine.frame(0.016);
  EXPECT_EQ(alive.use_count(), 1);
  EXPECT_EQ(engine.scheduler().running(), 0u);
}

TEST_F(RoutineTest, AnInactiveBehaviourStartsNoSequence) {
  seq->object().set_active(false);
  // Typing would record "A" before its first wait, so the empty list also shows that making the
  // Routine does not run its body.
  seq->start_routine(seq->Typing("ABC"));
  EXPECT_TRUE(seq->steps.empty());
  EXPECT_EQ(engine.scheduler().running(), 0u);
}

}  // namespace
