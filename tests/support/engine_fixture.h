#pragma once
// Headless engine fixture: a scene built by a lambda, stepped by hand with the fake clock.

#include "platform/engine.h"
#include "support/must.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace cb::test {

class EngineTest : public ::testing::Test {
 protected:
  std::vector<std::string> log;  // before the engine: its teardown still reports to it
  Engine engine;

  /// Registers `build` as scene 0, loads it and runs the first frame.
  Scene& load(SceneBuilder build, double fps = 60.0) {
    engine.register_scene(0, "Test", std::move(build));
    engine.load_scene(0);
    engine.frame(1.0 / fps);
    return must(engine.active_scene(), "the loaded scene");
  }
  GameObject& find(std::string_view name) {
    return must(must(engine.active_scene(), "the loaded scene").find(name), "an object named " + std::string(name));
  }
};

/// A behaviour that records every callback as "<object>.<event>".
class Recorder : public Behaviour {
 public:
  explicit Recorder(std::vector<std::string>* log) : log_(log) {}
  void on_created() override { add("created"); }
  void on_enabled() override { add("enabled"); }
  void on_start() override { add("start"); }
  void on_update() override { ++updates; }
  void on_physics_step() override { ++physics_steps; }
  void on_disabled() override { add("disabled"); }
  void on_destroyed() override { add("destroyed"); }
  int updates = 0;
  int physics_steps = 0;

 private:
  void add(const char* what) { log_->push_back(object().name() + "." + what); }
  std::vector<std::string>* log_;
};

}  // namespace cb::test
